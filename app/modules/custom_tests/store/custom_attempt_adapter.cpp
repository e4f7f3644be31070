/*
 * Turns custom test records, counts and solution rows into the types the shared attempt and
 * solution screens take, and a chosen option into the answer to post. buildBundle runs the
 * record's questions through question(), reads the test's settings through Meta::from and passes
 * both to the shared builder. A null from fetchMeta reads as default settings in Meta::from.
 * Solution rows go through toSolutionReport one by one, and their options through adaptOption.
 * Nothing is kept between calls, so no function depends on another having run first.
 */
#include "app/modules/custom_tests/store/custom_attempt_adapter.h"

#include <cmath>

#include "app/modules/custom_tests/store/custom_test_durations.h"

namespace custom_attempt_adapter {

// Checks each key's type before reading it, so a value of the wrong type leaves that setting at
// its default instead of throwing. A JSON null is not an object and gives all defaults.
Meta Meta::from(const std::optional<Json>& meta) {
    Meta m;
    if (!meta || !meta->is_object()) return m;
    const auto challenge = meta->find("isChallengeMode");
    m.isChallengeMode = challenge != meta->end() && challenge->is_boolean() && challenge->get<bool>();
    const auto seconds = meta->find("challengeSecondsPerQuestion");
    if (seconds != meta->end() && seconds->is_number()) {
        const double v = seconds->get<double>();
        // The bounds come before the cast because converting a double outside int's range is
        // undefined. 45.9 becomes 45, while 2e9 is ignored and the default of 30 stays.
        if (std::isfinite(v) && std::abs(v) < 1e9) m.challengeSecondsPerQuestion = int(std::trunc(v));
    }
    const auto mode = meta->find("difficultyMode");
    // A null is passed over so that it cannot replace the default "fixed"; any other value is
    // taken in its text form.
    if (mode != meta->end() && !mode->is_null()) m.difficultyMode = json_kit::textForm(*mode);
    return m;
}

AttemptQuestion question(const my_custom_test_list_model::TestData& q) {
    QList<Json> options;
    for (const auto& o : q.options.value_or(QList<my_custom_test_list_model::Options>{})) {
        // The option's own text first: the server keeps the option letter in "value", so a
        // value-first reading would show "A", "B" … in place of the options.
        const QString title = o.answerTitle.value_or(QString());
        // Trimming only decides which text wins. A title of blanks gives way to "value", while a
        // title with outer spaces is passed on with them.
        const QString text = !title.trimmed().isEmpty() ? title : o.value.value_or(QString());
        // The key is left empty here, and absent texts become empty ones, so each option has the
        // same three text entries.
        options << Json{{"key", ""}, {"text", json_kit::toStd(text)}, {"image", json_kit::toStd(o.answerImage.value_or(QString()))}};
    }
    AttemptQuestion f;
    f.id = q.sId.value_or(QString());
    f.questionText = q.questionText.value_or(QString());
    f.questionTextFormatted = q.questionTextFormatted.value_or(QString());
    f.questionImages = q.questionImage.value_or(QStringList{});
    f.explanationImages = q.explanationImage.value_or(QStringList{});
    // A question without a number carries a JSON null, which stays distinct from a real number 0.
    f.number = q.questionNumber ? Json(*q.questionNumber) : Json();
    // An empty key counts as no key, here and for the selection below, so an unanswered question
    // does not arrive with "" as its choice.
    if (q.correctOption && !q.correctOption->isEmpty()) f.correctOption = q.correctOption;
    if (q.selectedOption && !q.selectedOption->isEmpty()) f.selectedOption = q.selectedOption;
    f.bookmarked = q.bookmarks.value_or(false);
    f.explanation = q.explanation.value_or(QString());
    f.conciseExplanation = q.conciseExplanation.value_or(QString());
    f.solutionEnrichment = q.solutionEnrichment;
    f.mcqDisplayId = q.mcqDisplayId.value_or(QString());
    f.topicName = q.topicName.value_or(QString());
    f.subtopicName = q.subtopicName.value_or(QString());
    f.difficulty = q.difficulty.value_or(QString());
    f.calibratedDifficultyLabel = q.calibratedDifficultyLabel.value_or(QString());
    f.questionType = q.questionType.value_or(QString());
    if (q.estimatedTimeSeconds) f.estimatedTimeSeconds = int(*q.estimatedTimeSeconds);
    return AttemptBundleBuilder::question(f, options);
}

// Builds the row through JSON, so the keys below have to be spelled exactly as TestData::fromJson
// reads them, including the mix of underscore and camel case.
test_data::TestData reviewQuestion(const my_custom_test_list_model::TestData& q) {
    Json j = Json::object();
    const auto put = [&j](const char* key, const std::optional<QString>& v) {
        // An absent field writes no key at all, while a present but empty text is written as
        // empty.
        if (v) j[key] = json_kit::toStd(*v);
    };
    put("_id", q.sId);
    put("exam_id", q.examId);
    put("question_text", q.questionText);
    put("correct_option", q.correctOption);
    put("explanation", q.explanation);
    put("mcq_display_id", q.mcqDisplayId);
    put("topicName", q.topicName);
    put("subtopicName", q.subtopicName);
    return test_data::TestData::fromJson(j);
}

// The questions keep the record's order and none is dropped, so in.index points at the same
// question in the bundle as in the record. A record without a list gives a bundle built from no
// questions.
AttemptBundle buildBundle(const my_custom_test_list_model::Data& record, const BundleInput& in, AttemptCallbacks hooks) {
    QList<AttemptQuestion> questions;
    for (const auto& q : record.test.value_or(QList<my_custom_test_list_model::TestData>{})) questions << question(q);
    const Meta meta = Meta::from(in.meta);
    AttemptBundleBuilder::BundleOptions options;
    options.isChallengeMode = meta.isChallengeMode;
    options.challengeSecondsPerQuestion = meta.challengeSecondsPerQuestion;
    options.difficultyMode = meta.difficultyMode;
    options.customTestId = in.customTestId;
    // The fallback name applies only when the name is absent; an empty name is passed on as it is.
    // The time limit is parsed from the record's duration text, while the time left comes from the
    // caller and may be unset.
    return AttemptBundleBuilder::build(std::move(hooks), in.index, record.sId.value_or(QString()),
                                       record.testName.value_or(QStringLiteral("Custom Test")),
                                       in.practice ? AttemptMode::practice : AttemptMode::custom, questions, in.remainingSeconds,
                                       custom_test_durations::limitSeconds(record.timeDuration.value_or(QString())), in.userExamId,
                                       options);
}

// The elapsed time comes in as milliseconds and is posted as the text that answerTimeText makes of
// it.
ApiService::AnswerWrite answerWrite(const QString& userExamId, const QString& questionId, const QString& key, qint64 elapsedMs) {
    ApiService::AnswerWrite w;
    w.userExamId = userExamId;
    w.questionId = questionId;
    w.selectedOption = key;
    w.attempted = true;
    w.time = custom_test_durations::answerTimeText(elapsedMs);
    return w;
}

// The five counts are treated as separate groups, so their sum is the total. With 10 attempted, 2
// marked, 3 both, 4 skipped and 1 not visited, total is 20, answered 10, marked 5 and
// markedWithAnswer 3.
SubmissionStats submissionStats(const std::optional<CustomTestQuestionPalleteCountModel>& counts) {
    SubmissionStats s;
    if (!counts) return s;
    const int attempted = int(counts->attempted.value_or(0));
    const int marked = int(counts->markedForReview.value_or(0));
    const int both = int(counts->attemptedMarkedForReview.value_or(0));
    const int skipped = int(counts->skipped.value_or(0));
    const int notVisited = int(counts->notVisited.value_or(0));
    s.total = attempted + marked + both + skipped + notVisited;
    s.answered = attempted;
    s.marked = marked + both;
    s.skipped = skipped;
    s.notVisited = notVisited;
    s.guessed = int(counts->guess.value_or(0));
    s.markedWithAnswer = both;
    return s;
}

// Unlike submissionStats, this keeps marked and attempted-and-marked apart. The time left is set
// before the check for counts, so it survives when there are none.
TestSubmissionSummary submissionSummary(const std::optional<CustomTestQuestionPalleteCountModel>& counts, qint64 remainingSeconds) {
    TestSubmissionSummary s;
    s.remainingTimeSeconds = remainingSeconds;
    if (!counts) return s;
    s.attempted = int(counts->attempted.value_or(0));
    s.markedForReview = int(counts->markedForReview.value_or(0));
    s.attemptedAndMarked = int(counts->attemptedMarkedForReview.value_or(0));
    s.skipped = int(counts->skipped.value_or(0));
    s.guessed = int(counts->guess.value_or(0));
    s.notVisited = int(counts->notVisited.value_or(0));
    return s;
}

// Searches by question number, not by position: with numbers 5, 6, 7 a queNo of 6 gives index 1. A
// question without a number never matches, and of duplicates the first wins.
int startIndex(const my_custom_test_list_model::Data& record, std::optional<qint64> queNo) {
    if (!queNo || !record.test) return 0;
    for (int i = 0; i < record.test->size(); ++i)
        if (record.test->at(i).questionNumber == queNo) return i;
    return 0;
}

// Copies four named fields into a fresh option, so whatever else the source option holds is left
// behind at its default.
solution_reports_model::Options adaptOption(const solution_reports_model::Options& option) {
    solution_reports_model::Options o;
    o.answerImage = option.answerImage;
    o.answerTitle = option.answerTitle;
    o.sId = option.sId;
    o.value = option.value;
    return o;
}

// Field by field under the same names; the attempt id and everything the custom row does not
// hold (review marks, timings, tables, display id …) stay empty on the shared row.
solution_reports_model::SolutionReportsModel toSolutionReport(const CustomTestSolutionReportsModel& row) {
    solution_reports_model::SolutionReportsModel m;
    m.isCorrect = row.isCorrect;
    m.bookmarks = row.bookmarks;
    m.selectedOption = row.selectedOption;
    m.guess = row.guess;
    m.questionImage = row.questionImage;
    m.explanationImage = row.explanationImage;
    m.questionId = row.questionId;
    m.userAnswerId = row.userAnswerId;
    m.examId = row.examId;
    m.questionText = row.questionText;
    m.questionTextFormatted = row.questionTextFormatted;
    m.correctOption = row.correctOption;
    m.explanation = row.explanation;
    m.conciseExplanation = row.conciseExplanation;
    m.conciseSource = row.conciseSource;
    m.solutionEnrichment = row.solutionEnrichment;
    m.createdAt = row.createdAt;
    m.updatedAt = row.updatedAt;
    m.id = row.id;
    // A row without options still reaches the solution screen with a list, an empty one.
    QList<solution_reports_model::Options> options;
    // Rebuilds each option through adaptOption instead of assigning the list, which would carry
    // over the fields adaptOption leaves out.
    for (const auto& o : row.options.value_or(QList<solution_reports_model::Options>{})) options << adaptOption(o);
    m.options = options;
    m.questionNumber = row.questionNumber;
    m.statusColor = row.statusColor;
    m.txtColor = row.txtColor;
    m.bookmarkId = row.bookmarkId;
    m.notes = row.notes;
    m.topicName = row.topicName;
    m.skipped = row.skipped;
    return m;
}

// Gives one shared row for each custom row in the same order, so an index into one list fits the
// other.
QList<solution_reports_model::SolutionReportsModel> toSolutionReportList(const QList<CustomTestSolutionReportsModel>& rows) {
    QList<solution_reports_model::SolutionReportsModel> out;
    for (const auto& row : rows) out << toSolutionReport(row);
    return out;
}

// The id is taken by value because a coroutine can outlive its caller's arguments.
QCoro::Task<Json> fetchMeta(QString customTestId) {
    try {
        // The service lives in the coroutine's frame, so it stays alive while the request is
        // awaited. The await sits inside the try so that a failure during the request also ends as
        // null.
        ApiService api;
        auto get = api.getCustomTestMeta(std::move(customTestId));
        co_return co_await std::move(get);
    } catch (...) {
        co_return Json();
    }
}

}  // namespace custom_attempt_adapter
