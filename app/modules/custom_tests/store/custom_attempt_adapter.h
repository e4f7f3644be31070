#pragma once
#include <QList>
#include <QString>
#include <optional>

#include "app/api_service/api_service.h"
#include "app/models/custom_test_question_pallete_count_model.h"
#include "app/models/custom_test_solution_reports_model.h"
#include "app/models/my_custom_test_list_model.h"
#include "app/models/solution_reports_model.h"
#include "app/models/test_data.h"
#include "app/modules/shared_attempt/shared_attempt.h"

// Runs custom tests on the shared attempt screen and reviews them on the shared solution report:
// the custom record and its questions become an attempt bundle; the solution rows of a custom
// attempt become the shared rows. Plain functions, no state.
namespace custom_attempt_adapter {

// The meta settings of a custom test that the bundle reads.
struct Meta {
    bool isChallengeMode = false;
    int challengeSecondsPerQuestion = 30;
    QString difficultyMode = QStringLiteral("fixed");

    // "isChallengeMode" (exactly true), "challengeSecondsPerQuestion" (a number, cut to an
    // integer), "difficultyMode" (as text); defaults for an absent map or key.
    static Meta from(const std::optional<Json>& meta);
};

// One custom question as the shared screen shows it (options lettered A, B, …; "value", else
// "answer_title", as their text).
AttemptQuestion question(const my_custom_test_list_model::TestData& q);

// The question as the daily review records a bookmark of it: only the fields it keeps (id, exam,
// stem, correct key, explanation, display id, topic and subtopic).
test_data::TestData reviewQuestion(const my_custom_test_list_model::TestData& q);

struct BundleInput {
    int index = 0;
    std::optional<Json> meta;
    std::optional<QString> customTestId;
    bool practice = false;
    std::optional<int> remainingSeconds;
    QString userExamId;
};
// The bundle of `record` with `hooks` (the host fills the answer, navigation and bookmark hooks).
AttemptBundle buildBundle(const my_custom_test_list_model::Data& record, const BundleInput& in, AttemptCallbacks hooks);

// The answer post of one choice: attempted, the other marks cleared, the time on the question.
ApiService::AnswerWrite answerWrite(const QString& userExamId, const QString& questionId, const QString& key, qint64 elapsedMs);

// The time-up sheet's figures.
struct SubmissionStats {
    int total = 0, answered = 0, marked = 0, skipped = 0, notVisited = 0, guessed = 0, markedWithAnswer = 0;
    bool operator==(const SubmissionStats&) const = default;
};
// From the attempt's counts, each 0 when absent (guesses are not part of the total).
SubmissionStats submissionStats(const std::optional<CustomTestQuestionPalleteCountModel>& counts);
// The figures the student confirms before handing the test in early: the time left and the
// attempt's six counts as the server has them (each 0 without counts).
TestSubmissionSummary submissionSummary(const std::optional<CustomTestQuestionPalleteCountModel>& counts, qint64 remainingSeconds);

// The index of the first question whose number is `queNo`, else 0.
int startIndex(const my_custom_test_list_model::Data& record, std::optional<qint64> queNo);

// The custom test's meta (its module's settings) as the server answers it; null when the read
// fails, which leaves an attempt screen as it is.
QCoro::Task<Json> fetchMeta(QString customTestId);

// One option of a custom row as the shared option (no selection share).
solution_reports_model::Options adaptOption(const solution_reports_model::Options& option);
solution_reports_model::SolutionReportsModel toSolutionReport(const CustomTestSolutionReportsModel& row);
QList<solution_reports_model::SolutionReportsModel> toSolutionReportList(const QList<CustomTestSolutionReportsModel>& rows);

}  // namespace custom_attempt_adapter
