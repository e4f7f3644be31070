#pragma once
// What the MCQ bank home shows, worked out from values alone: the status segments and target-exam
// scopes, the subject and chapter lines, the progress and insight figures over the subjects,
// the AI plan's summary and where a plan item leads, the smart pick lines, and the resumable
// sessions of the continue strip. The screen and its cards only draw these.
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>

#include "app/models/test_category_model.h"
#include "app/models/test_sub_category_model.h"
#include "app/modules/attempt_engine/attempt_engine.h"
#include "app/services/practice/study_plans.h"

namespace mcq_bank_home {

// ---- status segments and scopes -----------------------------------------------------------------
enum class McqFilter { all, inProgress, completed, notStarted };
const QList<McqFilter>& allFilters();
// "All", "In Progress", "Completed", "Not Started": the segment's label and the store's status.
QString filterLabel(McqFilter filter);
// "all", "in_progress", "completed", "not_started": the chapter screen's first filter.
QString chapterTab(McqFilter filter);

// "All", "NEET SS", "INI-SS-ET".
const QStringList& scopes();
// The store's load for a scope: both flags false means every subject.
struct ScopeLoad {
    bool byType = false;
    bool neetSs = false;
    bool iniSsEt = false;
};
ScopeLoad loadFor(const QString& scope);

// ---- subjects and chapters ----------------------------------------------------------------------
QString subjectName(const TestCategoryModel& subject);
// "12 / 40 questions solved", empty without questions.
QString subjectSubtitle(const TestCategoryModel& subject);
// The priority label without surrounding blanks (empty: no pill).
QString priorityLabel(const TestCategoryModel& subject);

enum class ChapterStatus { completed, inProgress, notStarted };
// Where the student stands with a chapter or a topic, one rule for both: completed once every
// paper of it is handed in, in progress once a paper of it is begun or one of its questions is
// practised anywhere (another chapter's paper may hold it), else not started.
ChapterStatus progressStatus(std::optional<bool> isAttempt, std::optional<bool> isCompleted, qint64 practised);
ChapterStatus chapterStatus(const TestSubCategoryModel& chapter);
QString chapterStatusLabel(ChapterStatus status);
QString chapterName(const TestSubCategoryModel& chapter);
// "3/20 Q", else "1/3 tests", else empty.
QString chapterCountText(const TestSubCategoryModel& chapter);
// The bar under a chapter, 0..1, or none when the chapter has neither questions nor tests.
std::optional<double> chapterProgress(const TestSubCategoryModel& chapter);
// The chapter screen's arguments for a chapter opened from a subject card.
QVariantMap chapterArguments(const TestCategoryModel& subject, const TestSubCategoryModel& chapter, McqFilter filter);

// ---- progress and insights over the shown subjects -------------------------------------------------
struct BankTotals {
    qint64 solved = 0;
    qint64 total = 0;
};
BankTotals totals(const QList<TestCategoryModel>& subjects);
// The ring: solved / total within 0..1, 0 without questions.
double heroFraction(const BankTotals& totals);
// The summary's covered percent: rounded, not clamped, 0 without questions.
int coveredPercent(const BankTotals& totals);

struct InsightCounts {
    int active = 0;
    int untouched = 0;
    int done = 0;
};
InsightCounts insightCounts(const QList<TestCategoryModel>& subjects);
// A subject with questions none of which the student has answered yet: the one meaning of
// "untouched" for the insights' count and their chips alike.
bool isUntouched(const TestCategoryModel& subject);

// Positions in the list: the subject done best and the one to focus on (both among subjects
// with at least three tests), and up to six subjects with tests that were never attempted.
struct Strengths {
    std::optional<int> strongest;
    std::optional<int> weakest;
};
Strengths strongestWeakest(const QList<TestCategoryModel>& subjects);
// The first six untouched subjects, in list order.
QList<int> untouched(const QList<TestCategoryModel>& subjects);
// "2/5 tests · 40%".
QString strengthLine(const TestCategoryModel& subject);

// ---- AI plan ----------------------------------------------------------------------------------------
// The closed plan section's line.
QString planSummary(bool loading, const std::optional<practice_plans::McqBankPlan>& plan);
// "CONTINUE", "TOPIC DRILL" or "NEW TEST".
QString planBadge(const QString& kind);
// Where a plan item leads (route and arguments), none when it has no usable id.
struct RouteTarget {
    QString route;
    QVariantMap arguments;
};
std::optional<RouteTarget> planTarget(const practice_plans::McqBankPlanItem& item);

// ---- smart pick --------------------------------------------------------------------------------------
QString friendlyDifficulty(const QString& label);
QString difficultyLine(const QList<practice_plans::McqBankSmartPickItem>& items);
QString smartPickLine(const practice_plans::McqBankSmartPickResult& result);
// "easy · ~63% chance correct".
QString pickChanceLine(const practice_plans::McqBankSmartPickItem& item);

// ---- continue strip -----------------------------------------------------------------------------------
// The practice-like sessions (no mock, error book, challenge or vozaza), newest save first, at
// most five.
QList<McqSessionState> continueSessions(QList<McqSessionState> sessions);
// A card's width for a window `width` wide.
int continueCardWidth(int width);

}  // namespace mcq_bank_home
