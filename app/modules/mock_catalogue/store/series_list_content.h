#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "app/models/test_exam_paper_list_model.h"
#include "app/modules/mock_catalogue/store/mock_tone.h"
#include "app/modules/mock_catalogue/store/series_grouping.h"
#include "app/services/mock/series_list_bundle.h"

// What the series list shows, worked out from the category's papers and the series bundle:
// header texts, tabs, the curated layout, and the texts and tones of its cards.
namespace series_list_content {

using Paper = TestExamPaperListModel;
using series_list::SeriesTest;

// ---- page ----------------------------------------------------------------------------------
QString title(const std::optional<SeriesListBundle>& bundle);
QString subtitle(const std::optional<SeriesListBundle>& bundle);

enum class Tab { all, completed, remaining };
struct TabCounts {
    int all = 0;
    int completed = 0;
    int remaining = 0;
};
TabCounts countsOf(const QList<Paper>& papers);
QList<Paper> papersOf(const QList<Paper>& papers, Tab tab);

struct EmptyText {
    QString title;
    QString text;
};
EmptyText emptyFor(Tab tab);
// The series' tests came back but could not be read (or did not come): said as such, not as a
// series with no tests.
EmptyText unreadableTests();

// The server's curated groups over `papers` (each paper placed once, in the first group that
// names it; papers no group names go to "Other"; papers without an id are left out).
QList<SeriesGroup> curatedGroups(const QList<Paper>& papers, const QList<series_list::ServerGrouping>& groupings);

struct GroupProgress {
    int done = 0;
    int total = 0;
    double ratio = 0;
    MockTone tone = MockTone::accent;
};
GroupProgress progressOf(const SeriesGroup& group);

// A tab of more than ten papers is large: it is grouped by smart topics unless the student chose
// a mode, and shows the mode bar; a chosen mode also applies to a smaller tab, without the bar.
inline constexpr int kFlatListLimit = 10;
bool isLargeTab(qsizetype papers);
SeriesGroupMode groupModeFor(std::optional<SeriesGroupMode> chosen, qsizetype papers);

// ---- a paper's card ------------------------------------------------------------------------
MockTone toneOf(const Paper& paper, const SeriesTest* record);
enum class StatusIcon { fresh, completed, recommended, incomplete };
StatusIcon statusIconOf(const SeriesTest* record);
QString cardTitle(const Paper& paper, const SeriesTest* record);
QString cardSummary(const Paper& paper, const SeriesTest* record);
// Server names that hold several capitalised names after ", " become one name each.
QStringList splitMergedNames(const QStringList& names);
QStringList booksOf(const Paper& paper);
QStringList topicsOf(const Paper& paper, const SeriesTest* record);
QStringList tagsOf(const Paper& paper);
// "Medium" and its tone, or nothing for a blank difficulty.
std::optional<std::pair<QString, MockTone>> difficultyOf(const Paper& paper);
bool hasRichMeta(const Paper& paper, const SeriesTest* record);
bool hasDetail(const SeriesTest& record);
bool isBest(const series_list::TestAttempt& attempt, const SeriesTest& record);
QString attemptScore(const series_list::TestAttempt& attempt);
struct ToneText {
    QString text;
    MockTone tone;
};
std::optional<ToneText> rankMovement(const SeriesTest& record);
MockTone readinessTone(qint64 score);
MockTone severityTone(const QString& severity);

// ---- insight cards -------------------------------------------------------------------------
bool overviewShowsStats(const series_list::SeriesOverview& overview);
QString overviewScore(qint64 score, qint64 total);
QString overviewTrendLine(const series_list::SeriesOverview& overview);
QString crossTopicPath(const series_list::CrossTopic& topic);
std::optional<ToneText> crossTopicChange(const series_list::CrossTopic& topic);
ToneText trendChip(const QString& trend);

}  // namespace series_list_content
