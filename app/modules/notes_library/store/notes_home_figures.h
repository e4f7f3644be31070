#pragma once
#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

#include "app/models/notes_category_model.h"
#include "app/models/notes_sub_category_model.h"
#include "app/modules/attempt_engine/attempt_engine.h"
#include "app/services/practice/study_plans.h"
#include "app/services/recents/recent_note_entry.h"

// The figures of the notes home, worked out afresh from the held lists on every redraw: reading
// progress over the catalogue, the reading streak, the notes slipping from memory, the plan's
// one-line summary, the tree's reading-status filter and the texts of the recent rows. Pure
// functions of their inputs and of `now`, so the tests drive them on a fixed clock.
namespace notes_home {

enum class CategoryFilter { all, bookmarked, inProgress, completed };
enum class RetentionLevel { fading, due };

struct Progress {
    qint64 done = 0;
    qint64 total = 0;
    double ratio = 0.0;  // 0..1
    int percent = 0;     // rounded, halves away from zero
};
Progress progressOf(const QList<NotesCategoryModel>& categories);
// "Start today", or "40% · 12 / 30 notes".
QString progressSubtitle(const Progress& progress);

// Days in a row, ending today (or yesterday while today has nothing yet), with a note opened.
int readingStreak(const QList<RecentNoteEntry>& recents, const QDateTime& now);

struct RetentionRow {
    RecentNoteEntry entry;
    RetentionLevel level = RetentionLevel::fading;
};
// Unfinished notes last seen 7 or more days ago: "due" (21 days and older) first, the oldest
// first within a level, at most 5.
QList<RetentionRow> retentionDueList(const QList<RecentNoteEntry>& recents, const QDateTime& now);
// "today", "1 day ago", "9 days ago"; empty without a last-seen time.
QString retentionAge(const RecentNoteEntry& entry, const QDateTime& now);

// "Personalizing...", "Tap to see today's plan" or "3 steps · ~45m".
QString planSummary(const std::optional<practice_plans::StudyPlan>& plan, bool loading);

// The spaced-review banner of the progress card: shown while cards are due or some were reviewed
// today; "due" picks the accent look over the caught-up one.
struct SrsBannerTexts {
    bool shown = false;
    bool due = false;
    QString headline;
    QString second;
};
SrsBannerTexts srsBannerTexts(const SrsDueCount& counts);

// The icon of a plan item by its kind ("review", "continue", any other).
QString planKindIcon(const QString& kind);

bool categoryPasses(const NotesCategoryModel& category, CategoryFilter filter);
bool subcategoryPasses(const NotesSubCategoryModel& subcategory, CategoryFilter filter);
// The text the topic list receives: "all", "bookmarked", "in_progress" or "completed".
QString filterKey(CategoryFilter filter);

// Recent rows: "just now", "5m ago", "3h ago", "yesterday", "4d ago", "2w ago".
QString relativeTime(const std::optional<QDateTime>& seen, const QDateTime& now);
// "Mon, 5 Jan · 3:07 PM"; empty without a time.
QString fullStamp(const std::optional<QDateTime>& seen);
// Category, subcategory and (when it differs from the title) topic, joined with " · ".
QString breadcrumb(const RecentNoteEntry& entry);
// "Resume", "Quiz" or "Review".
QString actionLabel(const RecentNoteEntry& entry, const QDateTime& now);
// The icon beside that label: play, quiz or psychology.
QString actionIcon(const RecentNoteEntry& entry, const QDateTime& now);

// One row of the coverage card: a category with its read share clamped to 0..1; above one half
// it is drawn in the success colour.
struct CoverageRow {
    NotesCategoryModel category;
    double ratio = 0.0;
    int percent = 0;
    bool good = false;
};
// The six least-read categories, least read first (by the unclamped share; ties keep the
// catalogue's order).
QList<CoverageRow> coverageRows(const QList<NotesCategoryModel>& categories);

// A server colour ("#RRGGBB" or "AARRGGBB") as ARGB; none when it does not parse.
std::optional<quint32> priorityColor(const std::optional<QString>& text);

// The donut of a subcategory row: a check badge when done, else the weighted share.
struct Donut {
    bool complete = false;
    double ratio = 0.0;
    QString label;  // whole percent without "%", or "·" at zero
    // What the figure counts, for the pointer and the screen reader: the bare number in the
    // ring does not say it ("13% read · 0 of 4 notes finished, 1 in progress").
    QString says;
};
Donut donutOf(qint64 total, qint64 done, qint64 inProgress);

}  // namespace notes_home
