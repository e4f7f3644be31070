#pragma once
#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

#include "app/models/test_category_model.h"
#include "app/models/test_exam_paper_list_model.h"
#include "app/services/insights/exam_insight_models.h"
#include "app/services/mock/mock_schedule.h"

// What the leaderboard screens show, worked out from the store's records without widgets: the
// texts, chips, filters and states the screens draw. Every figure with a fraction goes through
// `fixed`, so the screens round alike.
namespace leaderboard_content {

// `value` with exactly `decimals` places, halves rounded away from zero (62.45 → 62.5, 179.5 → 180).
// NaN and infinities read as 0, so a broken figure never prints "nan".
QString fixed(double value, int decimals);
// Compact count: 150000 → "1.5L", 1000 → "1.0k", 99999 → "100.0k", 999 → "999".
QString fmtK(qint64 n);

// The colour family of a chip; the screen turns it into a token.
enum class Tone { muted, success, warning, accent };
struct Chip {
    QString icon;
    QString text;
    Tone tone = Tone::muted;
    bool operator==(const Chip&) const = default;
};

// ---- the category screen ------------------------------------------------------------------
inline const QString kAllTracks = QStringLiteral("All");
inline const QString kNeetSs = QStringLiteral("NEET SS");
inline const QString kIniSsEt = QStringLiteral("INI-SS-ET");
// The track pills, in their order.
QStringList trackNames();

// "All" passes everything; the two tracks split on the NEET SS flag (missing counts as NEET SS).
QList<TestCategoryModel> applyTrackFilter(const QList<TestCategoryModel>& list, const QString& track);
// Name or description contains the trimmed, lower-cased query; a blank query passes everything.
QList<TestCategoryModel> applyQueryFilter(const QList<TestCategoryModel>& list, const QString& query);
// Whether the student has narrowed the list (a query of only spaces counts).
bool isFiltered(const QString& query, const QString& track);
// The search field appears from five series on (counted before filtering).
bool offersSearch(const QList<TestCategoryModel>& all);

// The two lines of the cohort strip; `second` is empty when nobody has attempted.
struct CohortLines {
    QString first;
    QString second;
};
// Totals over every series the store holds, whatever the filters.
CohortLines cohortLines(const QList<TestCategoryModel>& all, const QString& track);
// "NEET SS" or "INI-SS-ET".
QString trackTag(const TestCategoryModel& category);
// The chips of a series tile; "Live ranks" always last.
QList<Chip> categoryChips(const TestCategoryModel& category);

// ---- the exam list --------------------------------------------------------------------------
// Live when both window ends parse and `now` lies strictly between them.
bool isLive(const TestExamPaperListModel& paper, const QDateTime& now);
enum class Pill { none, live, attempted };
// Live wins; otherwise attempted (either flag); otherwise none.
Pill pillFor(const TestExamPaperListModel& paper, const QDateTime& now);
// The chips of a mock card; "Tap to view ranks" always last.
QList<Chip> paperChips(const TestExamPaperListModel& paper);

// ---- one scheduled mock's leaderboard ---------------------------------------------------------
// "Leaderboard - " and the display name, else the exam name, else "Mock".
QString mockTitle(const MockScheduleData& schedule);
// 2d 5h, 3h 0m, 4m 9s, 59s; a negative duration reads as 0s.
QString fmtDuration(qint64 seconds);
// The status line of the not-ready page.
QString notReadyLine(const std::optional<QDateTime>& declaration, const QDateTime& now);

enum class MockBoardState { loading, error, noData, notDeclared, noEntries, entries };
struct MockBoardView {
    MockBoardState state = MockBoardState::loading;
    QString message;  // the centred text of the error, no-data and no-entries pages
};
MockBoardView mockBoardView(bool loading, const std::optional<QString>& error, const std::optional<MockLeaderboardData>& data);

// The stats strip: submissions, top (whole), average (one decimal).
struct MockStats {
    QString submissions;
    QString top;
    QString avg;
};
MockStats mockStats(const MockLeaderboardData& data);
// The podium shows from three entries on; rows are the entries after the first three (all of
// them when there are fewer than three).
bool showsPodium(const MockLeaderboardData& data);
QList<MockLeaderboardRow> rankingRows(const MockLeaderboardData& data);
// The entry is the student's when its rank equals theirs.
bool isOwn(const MockLeaderboardRow& row, const std::optional<qint64>& myRank);
// "You" for the student's own entry, else "Rank " and the rank.
QString rowLabel(const MockLeaderboardRow& row, const std::optional<qint64>& myRank);

// ---- the leaderboard preview card ------------------------------------------------------------
using exam_insights::LeaderboardPreview;
using exam_insights::TopRankRow;
// Whether the card shows at all: a preview that is available with at least one attempter.
bool previewShows(const std::optional<LeaderboardPreview>& preview);
// v × 100 ÷ max, the fraction dropped; none when max < 1.
std::optional<qint64> sharePct(qint64 value, qint64 max);
// The card's subtitle: the student's best and rank when they have a best, else the cohort's.
QString previewSummary(const LeaderboardPreview& p);
// 🥇 for rank 1, 🥈 for rank 2, 🥉 for any other.
QString medal(qint64 rank);
// The row's name, or "Rank " and the rank when it has none.
QString topRowName(const TopRankRow& row);
// "score/max (pct%)", the percentage 0 when the row's maximum is below 1.
QString topRowScore(const TopRankRow& row);
// "value / max" and " (pct%)" when the percentage is defined.
QString statLine(qint64 value, qint64 max);
// Where the student stands.
struct PositionStrip {
    bool hasBest = false;
    bool inTop10 = false;
    QString first;
    QString second;  // empty when no second line shows
};
PositionStrip positionStrip(const LeaderboardPreview& p);

}  // namespace leaderboard_content
