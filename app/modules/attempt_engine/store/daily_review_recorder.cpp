/*
 * Turns questions from five model shapes into one ReviewQuestion form and hands them, or just
 * their ids, to the daily review service. A shared template fills the fields that all the sources
 * have, and each converter then adds what its own source carries besides. The single-question
 * calls check the id, then add to or remove from one pool. The report calls pack each row into a
 * Row and send it through one common step, which only adds. No state is kept here beyond the
 * reference to the service.
 */
#include "app/modules/attempt_engine/store/daily_review_recorder.h"

#include "app/modules/attempt_engine/store/daily_review_service.h"

namespace {
namespace daily_review_recorder_detail {

// Options of any source shape: value, and the title (else the value) as label.
template <typename Option>
QList<ReviewOption> optionsOf(const std::optional<QList<Option>>& options) {
    // No option list gives an empty list. An option with value "B" and no title becomes {"B",
    // "B"}. Only the presence of a title is tested, so a title that is there but empty stays as
    // the label.
    QList<ReviewOption> out;
    if (!options) return out;
    for (const Option& o : *options) {
        const QString value = o.value.value_or(QString());
        out.append(ReviewOption{value, o.answerTitle ? *o.answerTitle : value});
    }
    return out;
}

// An absent list stays absent while an empty one becomes an empty array, so the two can still be
// told apart in the stored question.
std::optional<Json> annotations(const std::optional<QList<Json>>& data) {
    if (!data) return std::nullopt;
    Json list = Json::array();
    for (const Json& a : *data) list.push_back(a);
    return list;
}

// The fields every source shares under the same names.
template <typename Source>
ReviewQuestion common(const Source& q, const std::optional<QString>& id) {
    // The id is passed in because the sources name it differently (`sId` or `questionId`). Missing
    // texts become empty strings, which the callers test for. The time added is not set here,
    // since the service stamps it when the question enters a pool.
    ReviewQuestion r;
    r.id = id.value_or(QString());
    r.text = q.questionText.value_or(QString());
    r.options = optionsOf(q.options);
    r.correctValue = q.correctOption.value_or(QString());
    r.explanation = q.explanation;
    r.questionImages = q.questionImage.value_or(QStringList());
    r.explanationImages = q.explanationImage.value_or(QStringList());
    return r;
}

// The flag arrives as text and is compared in any letter case: "True" counts as marked, while "1",
// an empty text or no flag does not.
bool isMarkedText(const std::optional<QString>& flag) { return flag && flag->toLower() == QLatin1String("true"); }

}  // namespace daily_review_recorder_detail
}  // namespace


// ---- converters ----

ReviewQuestion DailyReviewRecorder::fromTestData(const test_data::TestData& q, const QString& examId) {
    // The exam is the one the caller names, not `q.examId`, so a screen can file the question
    // under the exam it is showing.
    ReviewQuestion r = daily_review_recorder_detail::common(q, q.sId);
    r.examId = examId;
    r.annotationData = daily_review_recorder_detail::annotations(q.annotationData);
    return r;
}

ReviewQuestion DailyReviewRecorder::fromMasterQuestion(const master_solution_reports_model::Questions& q) {
    ReviewQuestion r = daily_review_recorder_detail::common(q, q.questionId);
    r.topicName = q.topicName;
    r.examId = q.examId;
    r.annotationData = daily_review_recorder_detail::annotations(q.annotationData);
    return r;
}

ReviewQuestion DailyReviewRecorder::fromSolutionReport(const solution_reports_model::SolutionReportsModel& q) {
    ReviewQuestion r = daily_review_recorder_detail::common(q, q.questionId);
    r.topicName = q.topicName;
    r.examId = q.examId;
    r.annotationData = daily_review_recorder_detail::annotations(q.annotationData);
    return r;
}

ReviewQuestion DailyReviewRecorder::fromCustomSolution(const CustomTestSolutionReportsModel& q) {
    // No annotation data is set for this source, so the field keeps the default of ReviewQuestion.
    // The same holds for quiz solutions below.
    ReviewQuestion r = daily_review_recorder_detail::common(q, q.questionId);
    r.topicName = q.topicName;
    r.examId = q.examId;
    return r;
}

ReviewQuestion DailyReviewRecorder::fromQuizSolution(const QuizSolutionReportsModel& q) {
    ReviewQuestion r = daily_review_recorder_detail::common(q, q.questionId);
    r.topicName = q.topicName;
    r.examId = q.examId;
    return r;
}

// ---- single questions ----

void DailyReviewRecorder::recordCorrect(const test_data::TestData& q) {
    // The test covers both an absent and an empty id, so `*q.sId` below has a value to read. The
    // other calls on single questions rely on the same check.
    if (q.sId.value_or(QString()).isEmpty()) return;
    service_.unrecordIncorrect(*q.sId);
}

void DailyReviewRecorder::recordWrong(const test_data::TestData& q, const QString& examId, const QString& pickedValue) {
    // A known correct option is required as well as an id: without it nothing shows that the pick
    // was wrong.
    if (q.sId.value_or(QString()).isEmpty() || q.correctOption.value_or(QString()).isEmpty()) return;
    // The first argument of copyWith is the time added, left out here because the service sets it.
    // The second keeps the student's pick with the stored question.
    service_.recordIncorrect(fromTestData(q, examId).copyWith(std::nullopt, pickedValue));
}

void DailyReviewRecorder::recordPick(const test_data::TestData& q, const QString& pickedValue) {
    // With correct option "B", a pick of "B" takes the question out of the incorrect pool, and
    // "C", "b" or an empty pick puts it in. Without a known correct option neither happens.
    const QString correct = q.correctOption.value_or(QString());
    if (correct.isEmpty()) return;
    if (pickedValue == correct) recordCorrect(q);
    else recordWrong(q, q.examId.value_or(QString()), pickedValue);
}

void DailyReviewRecorder::recordReviewMark(const test_data::TestData& q, const QString& examId) {
    if (q.sId.value_or(QString()).isEmpty()) return;
    service_.recordReview(fromTestData(q, examId));
}

void DailyReviewRecorder::recordReviewUnmark(const test_data::TestData& q) {
    if (q.sId.value_or(QString()).isEmpty()) return;
    service_.unrecordReview(*q.sId);
}

void DailyReviewRecorder::bookmarkToggle(const test_data::TestData& q, const QString& examId, std::optional<bool> bookmarked) {
    if (q.sId.value_or(QString()).isEmpty()) return;
    // An optional without a value is not equal to true, so "none" takes the removing branch
    // together with false.
    if (bookmarked == true) service_.recordBookmark(fromTestData(q, examId));
    else service_.unrecordBookmark(*q.sId);
}

void DailyReviewRecorder::bookmarkToggleMaster(const master_solution_reports_model::Questions& q, std::optional<bool> bookmarked) {
    if (q.questionId.value_or(QString()).isEmpty()) return;
    if (bookmarked == true) service_.recordBookmark(fromMasterQuestion(q));
    else service_.unrecordBookmark(*q.questionId);
}

void DailyReviewRecorder::bookmarkToggleSolution(const solution_reports_model::SolutionReportsModel& row,
                                                 std::optional<bool> bookmarked) {
    if (row.questionId.value_or(QString()).isEmpty()) return;
    if (bookmarked == true) service_.recordBookmark(fromSolutionReport(row));
    else service_.unrecordBookmark(*row.questionId);
}

// ---- reports ----

void DailyReviewRecorder::ingest(const Row& row, bool withReview) {
    // The three steps below are independent, so one row can enter all three pools. A review mark
    // that is present decides alone: "false" beside an attempted mark of "true" does not add the
    // question.
    if (row.question.id.isEmpty()) return;
    if (row.bookmarks == true) service_.recordBookmark(row.question);
    // `isCorrect` must really hold false; a row without a verdict is passed over. A question left
    // unanswered has no selected option, so it is not taken as a wrong answer even when the report
    // says it is not correct.
    if (row.isCorrect == false && !row.selectedOption.isEmpty() && !row.correctOption.isEmpty())
        service_.recordIncorrect(row.question.copyWith(std::nullopt, row.selectedOption));
    // The review mark, or the attempted review mark when the row has none.
    if (withReview && daily_review_recorder_detail::isMarkedText(row.markedForReview ? row.markedForReview : row.attemptedMarkedForReview))
        service_.recordReview(row.question);
}

void DailyReviewRecorder::ingestSolutionReport(const QList<std::optional<solution_reports_model::SolutionReportsModel>>& rows) {
    for (const auto& row : rows) {
        if (!row) continue;
        // Row is filled by position, so the order here must follow the fields of the struct. The
        // selected and the correct option have the same type, and swapping them would still
        // compile.
        ingest(Row{fromSolutionReport(*row), row->bookmarks, row->isCorrect, row->selectedOption.value_or(QString()),
                   row->correctOption.value_or(QString()), row->markedForReview, row->attemptedMarkedForReview},
               true);
    }
}

void DailyReviewRecorder::ingestMasterReport(const QList<master_solution_reports_model::Questions>& questions) {
    for (const auto& q : questions)
        ingest(Row{fromMasterQuestion(q), q.bookmarks, q.isCorrect, q.selectedOption.value_or(QString()),
                   q.correctOption.value_or(QString()), q.markedForReview, q.attemptedMarkedForReview},
               true);
}

void DailyReviewRecorder::ingestCustomSolutionReport(const QList<CustomTestSolutionReportsModel>& rows) {
    // No review marks are taken from custom test rows: both are passed as none, and the false at
    // the end turns the review step off. Quiz rows are handled the same way.
    for (const auto& r : rows)
        ingest(Row{fromCustomSolution(r), r.bookmarks, r.isCorrect, r.selectedOption.value_or(QString()),
                   r.correctOption.value_or(QString()), std::nullopt, std::nullopt},
               false);
}

void DailyReviewRecorder::ingestQuizSolutionReport(const QList<QuizSolutionReportsModel>& rows) {
    for (const auto& r : rows)
        ingest(Row{fromQuizSolution(r), r.bookmarks, r.isCorrect, r.selectedOption.value_or(QString()),
                   r.correctOption.value_or(QString()), std::nullopt, std::nullopt},
               false);
}
