/*
 * Turns catalogue rows, recently opened notes, the study plan and review counts into the numbers,
 * labels, icon names and colours of the notes home. The functions keep no state between calls, and
 * those that depend on the time take it as `now`. Counts missing from a catalogue row read as 0
 * throughout. The retention list, its age text and the action label share one day count, and the
 * action icon is derived from the action label, so a change to either shared helper reaches all
 * its users.
 */
#include "app/modules/notes_library/store/notes_home_figures.h"
#include "app/helpers/wording.h"

#include <QSet>
#include <QStringList>
#include <algorithm>
#include <cmath>

namespace notes_home {

namespace {

qint64 homeFigureCount(const std::optional<qint64>& value) { return value.value_or(0); }

// Whole days between two instants, rounded down (negative spans count 0).
qint64 homeFigureDays(const QDateTime& from, const QDateTime& to) {
    // These are elapsed 24-hour spans, not calendar dates: 47 hours are 169,200 seconds and give 1
    // day.
    const qint64 seconds = from.secsTo(to);
    return seconds <= 0 ? 0 : seconds / 86'400;
}

}  // namespace

// Sums first and divides once, so large categories weigh more: 10 of 10 and 0 of 30 make 10 of 40,
// or 25%, not the average of 100% and 0%. The clamp keeps the share at 100% when more notes are
// reported done than exist.
Progress progressOf(const QList<NotesCategoryModel>& categories) {
    Progress p;
    for (const NotesCategoryModel& c : categories) {
        p.total += homeFigureCount(c.Notes);
        p.done += homeFigureCount(c.completedPdfCount);
    }
    if (p.total >= 1) p.ratio = std::clamp(double(p.done) / double(p.total), 0.0, 1.0);
    p.percent = int(std::round(p.ratio * 100.0));
    return p;
}

QString progressSubtitle(const Progress& progress) {
    if (progress.total < 1) return QStringLiteral("Start today");
    return QStringLiteral("%1% · %2 / %3 notes").arg(progress.percent).arg(progress.done).arg(progress.total);
}

// Counts consecutive local dates backwards, and several notes opened on one date count once. With
// notes opened on the 8th, 9th and 10th, the streak on the 11th is still 3; on the 12th it is 0,
// because neither that day nor the day before is in the set.
int readingStreak(const QList<RecentNoteEntry>& recents, const QDateTime& now) {
    QSet<QDate> days;
    for (const RecentNoteEntry& e : recents)
        if (e.lastSeenAt && e.lastSeenAt->isValid()) days.insert(e.lastSeenAt->toLocalTime().date());
    if (days.isEmpty()) return 0;
    QDate probe = now.toLocalTime().date();
    // A day on which nothing has been opened yet does not break the run.
    if (!days.contains(probe)) probe = probe.addDays(-1);
    int streak = 0;
    while (days.contains(probe)) {
        ++streak;
        probe = probe.addDays(-1);
    }
    return streak;
}

// Unfinished notes by time since last opened: under 7 days are left out, 7 to 20 are fading, 21 or
// more are due. Ages of 8, 30, 22 and 15 days come out as 30, 22, 15, 8.
QList<RetentionRow> retentionDueList(const QList<RecentNoteEntry>& recents, const QDateTime& now) {
    QList<RetentionRow> rows;
    for (const RecentNoteEntry& e : recents) {
        // Dropping entries without a date here is what lets the sort below dereference lastSeenAt.
        if (e.isCompleted || !e.lastSeenAt) continue;
        const qint64 age = homeFigureDays(*e.lastSeenAt, now);
        if (age < 7) continue;
        rows.append({e, age >= 21 ? RetentionLevel::due : RetentionLevel::fading});
    }
    // Due rows come before fading ones, and within a level the earliest date, the longest unread,
    // comes first.
    std::stable_sort(rows.begin(), rows.end(), [](const RetentionRow& a, const RetentionRow& b) {
        if (a.level != b.level) return a.level == RetentionLevel::due;
        return *a.entry.lastSeenAt < *b.entry.lastSeenAt;
    });
    // Cut only after sorting, so the rows that fall away are the most recently read.
    if (rows.size() > 5) rows.resize(5);
    return rows;
}

// A date later than `now` counts as 0 days and so reads "today"; without a date the text is empty.
QString retentionAge(const RecentNoteEntry& entry, const QDateTime& now) {
    if (!entry.lastSeenAt) return {};
    const qint64 days = homeFigureDays(*entry.lastSeenAt, now);
    if (days < 1) return QStringLiteral("today");
    if (days == 1) return QStringLiteral("1 day ago");
    return QStringLiteral("%1 ago").arg(Wording::count(days, QStringLiteral("day")));
}

// A plan already at hand is shown even while loading; `loading` only chooses the text when there
// is none. Items of 10, 15 and 5 minutes give "3 steps · ~30m".
QString planSummary(const std::optional<practice_plans::StudyPlan>& plan, bool loading) {
    if (!plan) return loading ? QStringLiteral("Personalizing...") : QStringLiteral("Tap to see today's plan");
    qint64 minutes = 0;
    for (const auto& item : plan->items) minutes += item.estMinutes;
    const qsizetype n = plan->items.size();
    return QStringLiteral("%1 step%2 · ~%3m").arg(n).arg(n == 1 ? QString() : QStringLiteral("s")).arg(minutes);
}

// Two independent choices: cards due or not picks the headline, and the streak together with that
// picks the second line. One card due with a streak of 4 gives "1 card due today" and "Keep your
// 4-day streak alive". The texts are filled even when `shown` is false.
SrsBannerTexts srsBannerTexts(const SrsDueCount& counts) {
    SrsBannerTexts t;
    t.shown = counts.dueToday > 0 || counts.reviewedToday > 0;
    t.due = counts.dueToday > 0;
    t.headline = t.due ? QStringLiteral("%1 %2 due today").arg(counts.dueToday).arg(counts.dueToday == 1 ? "card" : "cards")
                       : QStringLiteral("All caught up · %1 reviewed today").arg(counts.reviewedToday);
    // The server's review streak, not the reading streak of the card above.
    if (counts.streakDays < 1)
        t.second = t.due ? QStringLiteral("Tap to start your daily review · %1 target").arg(counts.dailyTarget)
                         : QStringLiteral("Add cards from the Recall sheet to grow your stack");
    else
        t.second = t.due ? QStringLiteral("Keep your %1-day streak alive").arg(counts.streakDays)
                         : QStringLiteral("%1-day streak — come back tomorrow").arg(counts.streakDays);
    return t;
}

QString planKindIcon(const QString& kind) {
    if (kind == QLatin1String("review")) return QStringLiteral("psychology");
    if (kind == QLatin1String("continue")) return QStringLiteral("play_circle");
    return QStringLiteral("menu_book");
}

// A category is in progress if the server counts begun notes, or if some but not all are finished,
// such as 4 of 10. One without notes is never completed, although 0 of 0 would satisfy the
// comparison alone.
bool categoryPasses(const NotesCategoryModel& c, CategoryFilter filter) {
    const qint64 notes = homeFigureCount(c.Notes);
    const qint64 done = homeFigureCount(c.completedPdfCount);
    switch (filter) {
    case CategoryFilter::all: return true;
    case CategoryFilter::bookmarked: return homeFigureCount(c.bookmarkPdfCount) > 0;
    case CategoryFilter::inProgress: return homeFigureCount(c.progressCount) > 0 || (notes > 0 && done > 0 && done < notes);
    case CategoryFilter::completed: return notes > 0 && done >= notes;
    }
    return true;
}

// Judges progress by finished notes only, unlike categoryPasses: with 10 notes and none finished,
// a subcategory is not in progress.
bool subcategoryPasses(const NotesSubCategoryModel& s, CategoryFilter filter) {
    const qint64 notes = homeFigureCount(s.Notes);
    const qint64 done = homeFigureCount(s.completPdfCount);
    switch (filter) {
    case CategoryFilter::all: return true;
    case CategoryFilter::bookmarked: return homeFigureCount(s.bookmarkPdfCount) >= 1;
    case CategoryFilter::inProgress: return notes >= 1 && done >= 1 && done < notes;
    case CategoryFilter::completed: return notes >= 1 && done >= notes;
    }
    return true;
}

QString filterKey(CategoryFilter filter) {
    switch (filter) {
    // Leaves the switch for the shared return below, which also serves any value outside the four
    // cases.
    case CategoryFilter::all: break;
    case CategoryFilter::bookmarked: return QStringLiteral("bookmarked");
    case CategoryFilter::inProgress: return QStringLiteral("in_progress");
    case CategoryFilter::completed: return QStringLiteral("completed");
    }
    return QStringLiteral("all");
}

// Each unit is rounded down from the one before: 90 minutes read "1h ago", 13 days "1w ago".
// "yesterday" means 24 to 47 whole hours passed, whatever the date. A time ahead of `now` gives
// negative seconds and reads "just now".
QString relativeTime(const std::optional<QDateTime>& seen, const QDateTime& now) {
    if (!seen) return {};
    const qint64 seconds = seen->secsTo(now);
    if (seconds < 60) return QStringLiteral("just now");
    const qint64 minutes = seconds / 60;
    if (minutes < 60) return QStringLiteral("%1m ago").arg(minutes);
    const qint64 hours = minutes / 60;
    if (hours < 24) return QStringLiteral("%1h ago").arg(hours);
    const qint64 days = hours / 24;
    if (days == 1) return QStringLiteral("yesterday");
    if (days < 7) return QStringLiteral("%1d ago").arg(days);
    return QStringLiteral("%1w ago").arg(days / 7);
}

QString fullStamp(const std::optional<QDateTime>& seen) {
    if (!seen) return {};
    // Fixed English names, so the stamp does not change with the system's language. Qt numbers
    // weekdays from Monday as 1 and months from 1, hence the subtraction at each lookup.
    static const char* const weekdays[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
    static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const QDateTime local = seen->toLocalTime();
    const int hour = local.time().hour();
    // Hours 0 and 12 both show as 12 and 13 shows as 1, so five past midnight reads "12:05 AM".
    const int twelve = hour % 12 == 0 ? 12 : hour % 12;
    return QStringLiteral("%1, %2 %3 · %4:%5 %6")
        .arg(QLatin1String(weekdays[local.date().dayOfWeek() - 1]))
        .arg(local.date().day())
        .arg(QLatin1String(months[local.date().month() - 1]))
        .arg(twelve)
        .arg(local.time().minute(), 2, 10, QLatin1Char('0'))
        .arg(hour < 12 ? QStringLiteral("AM") : QStringLiteral("PM"));
}

// Missing and empty names are skipped alike, so no separator is left dangling. A topic equal to
// the note's title is omitted to avoid showing the same words twice.
QString breadcrumb(const RecentNoteEntry& entry) {
    QStringList parts;
    const QString category = entry.categoryName.value_or(QString());
    const QString subcategory = entry.subcategoryName.value_or(QString());
    const QString topic = entry.topicName.value_or(QString());
    if (!category.isEmpty()) parts << category;
    if (!subcategory.isEmpty()) parts << subcategory;
    if (!topic.isEmpty() && topic != entry.title) parts << topic;
    return parts.join(QStringLiteral(" · "));
}

// An unfinished note is always "Resume". A finished one is "Quiz" when last seen 3 days ago, and
// "Review" from 7 days on or without a date.
QString actionLabel(const RecentNoteEntry& entry, const QDateTime& now) {
    if (!entry.isCompleted) return QStringLiteral("Resume");
    if (!entry.lastSeenAt) return QStringLiteral("Review");
    return homeFigureDays(*entry.lastSeenAt, now) < 7 ? QStringLiteral("Quiz") : QStringLiteral("Review");
}

QString actionIcon(const RecentNoteEntry& entry, const QDateTime& now) {
    // The icon follows the label's exact text, so rewording a label in actionLabel without
    // changing it here would give the last icon.
    const QString label = actionLabel(entry, now);
    if (label == QLatin1String("Resume")) return QStringLiteral("play_arrow");
    if (label == QLatin1String("Quiz")) return QStringLiteral("quiz");
    return QStringLiteral("psychology");
}

// Up to six categories, least covered first; equal ratios keep their incoming order. Categories
// without notes count as 0 and so rank among the first.
QList<CoverageRow> coverageRows(const QList<NotesCategoryModel>& categories) {
    auto ratioOf = [](const NotesCategoryModel& c) {
        const qint64 notes = homeFigureCount(c.Notes);
        return notes >= 1 ? double(homeFigureCount(c.completedPdfCount)) / double(notes) : 0.0;
    };
    QList<NotesCategoryModel> sorted = categories;
    std::stable_sort(sorted.begin(), sorted.end(), [&](const auto& a, const auto& b) { return ratioOf(a) < ratioOf(b); });
    QList<CoverageRow> rows;
    for (const NotesCategoryModel& c : sorted.mid(0, 6)) {
        CoverageRow row{c, std::clamp(ratioOf(c), 0.0, 1.0)};
        row.percent = int(std::round(row.ratio * 100.0));
        // Strictly more than half, judged before rounding: 5 of 10 is not good, while 251 of 500
        // is good although it also shows 50%.
        row.good = row.ratio > 0.5;
        rows.append(row);
    }
    return rows;
}

// "#1E88E5" becomes FF1E88E5, since six digits get a fully opaque alpha in front; eight digits are
// read as alpha first. Other lengths, absent text and non-hex characters give no colour.
std::optional<quint32> priorityColor(const std::optional<QString>& text) {
    QString hex = text.value_or(QString()).trimmed();
    if (hex.startsWith(QLatin1Char('#'))) hex.remove(0, 1);
    if (hex.size() == 6) hex.prepend(QStringLiteral("FF"));
    if (hex.size() != 8) return std::nullopt;
    bool ok = false;
    const quint32 argb = hex.toUInt(&ok, 16);
    if (!ok) return std::nullopt;
    return argb;
}

Donut donutOf(qint64 total, qint64 done, qint64 inProgress) {
    Donut d;
    const QString notes = total == 1 ? QStringLiteral("note") : QStringLiteral("notes");
    // Tested first, so a finished set ignores the in-progress count and leaves this function
    // without setting a label. In the text, the first arg call fills both %1 places, as in "5 of 5
    // notes read".
    if (total >= 1 && done >= total) {
        d.complete = true;
        d.ratio = 1.0;
        d.says = QStringLiteral("%1 of %1 %2 read").arg(total).arg(notes);
        return d;
    }
    // With 10 notes, 3 done and 2 in progress this is 3 + 1 = 4, so the label is "40". The upper
    // bound is kept from going below 0 because std::clamp requires its low bound not to exceed its
    // high one.
    const double weighted = std::clamp(double(done) + 0.5 * double(inProgress), 0.0, double(std::max<qint64>(total, 0)));
    d.ratio = total > 0 ? std::clamp(weighted / double(total), 0.0, 1.0) : 0.0;
    // The dot stands for a share of exactly zero. A tiny share still shows a number: one note
    // begun out of 300 is about 0.17% and gives "0".
    d.label = d.ratio == 0.0 ? QStringLiteral("·") : QString::number(int(std::round(d.ratio * 100.0)));
    // A note begun counts half in the share, so the line names both counts.
    const QString share = d.ratio == 0.0 ? QStringLiteral("0") : d.label;
    d.says = QStringLiteral("%1% read · %2 of %3 %4 finished, %5 in progress").arg(share).arg(done).arg(total).arg(notes).arg(std::max<qint64>(inProgress, 0));
    return d;
}

}  // namespace notes_home
