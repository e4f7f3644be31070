#pragma once
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "app/models/exam_attempts_model.h"
#include "app/models/test_category_model.h"
#include "app/models/test_exam_paper_list_model.h"
#include "app/modules/mock_catalogue/store/mock_tone.h"

// The decisions of a mock's own page: whether the student may start it now, the summary of the
// last attempt, which of the attempts count and which one is best, and how hard the cohort found
// the paper.
namespace exam_detail_rules {

using Attempt = exam_attempts_model::Attempt;

// ---- starting --------------------------------------------------------------------------------
// Remaining attempts: the route's count, else the paper's, else none left.
qint64 remainingAttempts(std::optional<qint64> routeCount, const TestExamPaperListModel& paper);
// Inside the live window (a second's grace either side); no window at all lets it start. A
// window end that is missing or unreadable keeps it closed.
bool insideWindow(const QString& fromTime, const QString& toTime, const QDateTime& now);
bool canStart(const ExamAttemptsModel& attempts, std::optional<qint64> routeCount, const TestExamPaperListModel& paper,
              const QDateTime& now);
// A locally saved attempt belongs to this page when it is of the same exam. Two mocks can share
// a name, so the name alone would offer one mock's crashed attempt on another's page.
bool isSameExam(const QString& savedExamId, const TestExamPaperListModel& paper);

// ---- the paper -------------------------------------------------------------------------------
// A paper handed over by an opener that holds no row of a paper list (a scheduled mock's card, a
// recommendation): it lacks the marking every list row carries, so the page reads its row from
// its series' list. An opener that does not name the series leaves the page to find it.
bool needsSeriesRow(const TestExamPaperListModel& paper);
// The categories of the mock catalogue to search for a paper whose series nobody named, the
// series first (most papers opened that way are grand mocks), each once.
QStringList seriesToSearch(const QList<TestCategoryModel>& categories);
// The series list's row of this paper, with the opener's word on the attempts when it shuts the
// paper (a scheduled mock out of its window) or the list gives no count; the opener's paper
// unchanged when the list does not
// hold it. Whether ranks are declared is the list's word, the one the attempt's report and story
// follow, so the page never hides a rank they name or names one they hide.
TestExamPaperListModel withSeriesRow(const TestExamPaperListModel& opener, const QList<TestExamPaperListModel>& seriesPapers);

// ---- the last attempt ------------------------------------------------------------------------
// "1 attempt", "3 attempts".
QString attemptCountLabel(const ExamAttemptsModel& attempts);
// "12 Mar 2025 · 120/200 · 62.5% · #14"; the rank stays out while the paper's results wait for
// their declaration, as it does on the attempt card. An incomplete last attempt shows no score
// ("12 Mar 2025 · —"), as its card reads "Not enough data for scoring".
QString lastAttemptSummary(const ExamAttemptsModel& attempts, bool ranksDeclared = true);

// ---- which attempts count --------------------------------------------------------------------
qint64 answered(const Attempt& a);
// Fewer than a fifth of the counted questions answered (or none counted).
bool isIncomplete(const Attempt& a);
// Indexes into the list of the attempts with at least one answer, in list order.
QList<int> visibleAttempts(const QList<Attempt>& list);
// The valid visible attempt with the most marks (the earlier on a tie), or none.
std::optional<int> bestAttempt(const QList<Attempt>& list);
// The attempt shown first: the newest valid one, else the last.
int initialIndex(const QList<Attempt>& list);
// Marks against the nearest earlier valid visible attempt; none for the first or an incomplete one.
std::optional<qint64> deltaVsPrior(const QList<Attempt>& list, int index);
// "Attempt 2 · 63%" (with " ⭐" on the best), "Attempt 3 · —" for an incomplete one.
QString pillLabel(const QList<Attempt>& list, int index);
// Whether the attempt has the highest ordinal of the list.
bool isLatest(const QList<Attempt>& list, int index);
// "14 Mar | 06:30": day, month and a 12-hour time without the AM/PM mark (the declaration note).
QString declarationNoteTime(const QDateTime& at);
// "+3 marks vs previous attempt", "Same as your previous attempt", "-1 mark vs previous attempt".
QString improvementText(qint64 delta);

// ---- difficulty -------------------------------------------------------------------------------
// The estimated pass percentage from the cohort's median and the paper's maximum.
int passRatePct(qint64 medianScore, qint64 maxScore);
struct DifficultyTier {
    QString label;
    int level = 1;  // filled dots, 1 to 5
};
DifficultyTier tierOf(int passRatePct);
// Whether enough of the cohort has sat the paper to rate it.
bool ratable(bool available, qint64 totalAttempts);

// The error-book pill of an attempt: "<n> active error(s) from this attempt" and, when some are
// resolved, "Resolved: <g> (graduated 3× correct)"; nothing while no error is open.
QStringList errorBookPillLines(qint64 active, qint64 graduated);

}  // namespace exam_detail_rules
