/*
 * Turns practice sessions, their answer rows and locally kept answers into JSON and back, and
 * works out a session's counts and accuracy. Reading starts at the session, which hands each
 * element of "answers" to the answer reader. A missing or null value gets a default, while a whole
 * number of the wrong type throws and ends the whole read. Moments are gentler: text that is no
 * date-time reads as none. Counts are read as stored; recomputeCounts replaces them from the rows,
 * and accuracyPercent relies on whichever came last.
 */
#include "app/modules/attempt_engine/store/record_json.h"
#include "app/modules/attempt_engine/store/practice_session.h"

#include <cmath>

using namespace json_kit;

namespace {
namespace practice_session_detail {

// Only an absent or null value gives the fallback. Another type is put into its text form instead
// of failing the read, so a numeric id is accepted.
QString textOr(const Json& j, const char* key, const QString& fallback = QString()) {
    const Json& v = valueAt(j, key);
    return v.is_null() ? fallback : textForm(v);
}

// An integer key must hold an integer (a real such as 3.0 fails the read).
qint64 wholeNumber(const Json& j, const char* key) {
    const Json& v = valueAt(j, key);
    // Absent counts as 0, so a shorter record still reads; only a present value of the wrong kind
    // throws.
    if (v.is_null()) return 0;
    if (!v.is_number_integer()) throw ModelReadError(key, "integer", kindName(v));
    return v.get<qint64>();
}

// An absent flag reads as false, the same as the default in the struct.
bool strictFlag(const Json& j, const char* key) { return boolean(j, key).value_or(false); }

}  // namespace practice_session_detail
}  // namespace


Json PracticeAnswer::toJson() const {
    return Json{{"question_id", toStd(questionId)},
                {"question_index", questionIndex},
                {"selected_option", write(selectedOption)},
                {"correct_option", write(correctOption)},
                {"is_correct", write(isCorrect)},
                {"time_spent_seconds", timeSpentSeconds},
                {"marked_for_review", markedForReview},
                {"marked_as_guess", markedAsGuess},
                {"answered_at", record_json::instant(answeredAt)},
                {"explanation_viewed", explanationViewed}};
}

PracticeAnswer PracticeAnswer::fromJson(const Json& j) {
    expectObject(j, "PracticeAnswer");
    PracticeAnswer a;
    a.questionId = practice_session_detail::textOr(j, "question_id");
    a.questionIndex = practice_session_detail::wholeNumber(j, "question_index");
    // Both options and the verdict stay optional, because recomputeCounts tells a row without a
    // choice from one with a choice.
    a.selectedOption = text(j, "selected_option");
    a.correctOption = text(j, "correct_option");
    a.isCorrect = boolean(j, "is_correct");
    a.timeSpentSeconds = practice_session_detail::wholeNumber(j, "time_spent_seconds");
    a.markedForReview = practice_session_detail::strictFlag(j, "marked_for_review");
    a.markedAsGuess = practice_session_detail::strictFlag(j, "marked_as_guess");
    a.answeredAt = record_json::instantAt(j, "answered_at");
    a.explanationViewed = practice_session_detail::strictFlag(j, "explanation_viewed");
    return a;
}

int PracticeSession::accuracyPercent() const {
    // Without this guard an untouched session would divide 0 by 0.
    if (answeredCount == 0) return 0;
    // 2 of 3 gives 66.67 and so 67; 1 of 8 gives 12.5 and so 13.
    return int(std::lround(double(correctCount) * 100.0 / double(answeredCount)));
}

void PracticeSession::recomputeCounts() {
    // The counters start from zero, so calling this again on the same rows gives the same result.
    answeredCount = correctCount = incorrectCount = skippedCount = 0;
    for (const PracticeAnswer& a : answers) {
        // An option of nothing but spaces is no answer.
        const bool answered = a.selectedOption && !a.selectedOption->trimmed().isEmpty();
        if (answered) {
            ++answeredCount;
            // An empty optional equals neither true nor false, so an answered row without a
            // verdict raises only answeredCount. Correct plus incorrect can therefore be less than
            // answered.
            if (a.isCorrect == true) ++correctCount;
            else if (a.isCorrect == false) ++incorrectCount;
        } else if (a.answeredAt) {
            // A skipped row has a moment but no option. A row with neither is counted nowhere: of
            // 10 rows with 6 answered and 1 skipped, 3 are in no counter.
            ++skippedCount;
        }
    }
}

Json PracticeSession::toJson() const {
    // Starting from an array makes a session without rows write [] and not null.
    Json rows = Json::array();
    for (const PracticeAnswer& a : answers) rows.push_back(a.toJson());
    return Json{{"_id", toStd(id)},
                {"user_id", toStd(userId)},
                {"content_id", toStd(contentId)},
                {"content_kind", toStd(contentKind)},
                {"content_name", toStd(contentName)},
                {"mode", toStd(mode)},
                {"total_questions", totalQuestions},
                {"status", toStd(status)},
                {"current_question_index", currentQuestionIndex},
                {"answered_count", answeredCount},
                {"correct_count", correctCount},
                {"incorrect_count", incorrectCount},
                {"skipped_count", skippedCount},
                {"answers", rows},
                {"started_at", toStd(startedAt.toIso())},
                {"last_active_at", toStd(lastActiveAt.toIso())},
                {"completed_at", record_json::instant(completedAt)},
                {"paused_at", record_json::instant(pausedAt)}};
}

PracticeSession PracticeSession::fromJson(const Json& j) {
    expectObject(j, "PracticeSession");
    PracticeSession s;
    // "_id" wins when both keys are present; "id" is read only when it is absent or null. toJson
    // writes "_id" alone.
    s.id = valueAt(j, "_id").is_null() ? practice_session_detail::textOr(j, "id") : practice_session_detail::textOr(j, "_id");
    s.userId = practice_session_detail::textOr(j, "user_id");
    s.contentId = practice_session_detail::textOr(j, "content_id");
    s.contentKind = practice_session_detail::textOr(j, "content_kind");
    s.contentName = practice_session_detail::textOr(j, "content_name");
    s.mode = practice_session_detail::textOr(j, "mode", QStringLiteral("practice"));
    s.totalQuestions = practice_session_detail::wholeNumber(j, "total_questions");
    s.status = practice_session_detail::textOr(j, "status", QStringLiteral("in_progress"));
    s.currentQuestionIndex = practice_session_detail::wholeNumber(j, "current_question_index");
    s.answeredCount = practice_session_detail::wholeNumber(j, "answered_count");
    s.correctCount = practice_session_detail::wholeNumber(j, "correct_count");
    s.incorrectCount = practice_session_detail::wholeNumber(j, "incorrect_count");
    s.skippedCount = practice_session_detail::wholeNumber(j, "skipped_count");
    const Json& rows = valueAt(j, "answers");
    if (!rows.is_null()) {
        if (!rows.is_array()) throw ModelReadError("answers", "array", kindName(rows));
        // One unreadable row throws out of the whole read, so no session with rows missing is
        // returned.
        for (const Json& row : rows) s.answers.append(PracticeAnswer::fromJson(row));
    }
    // These two moments are not optional in the struct, so a missing or unreadable one becomes the
    // time of reading. The two below stay none instead.
    s.startedAt = record_json::instantAt(j, "started_at").value_or(IsoInstant::now());
    s.lastActiveAt = record_json::instantAt(j, "last_active_at").value_or(IsoInstant::now());
    s.completedAt = record_json::instantAt(j, "completed_at");
    s.pausedAt = record_json::instantAt(j, "paused_at");
    return s;
}

Json LocalAnswer::toJson() const {
    Json row{{"question_id", toStd(questionId)},    {"selected_option_id", toStd(selectedOptionId)},
             {"time_taken_ms", timeTakenMs},        {"is_correct", isCorrect},
             {"submitted_at_ms", submittedAtMs},    {"session_id", toStd(sessionId)},
             {"attempt_type", toStd(attemptType)}};
    // The key is left out, not written as null, when there is no mock.
    if (mockExamId) row["mock_exam_id"] = toStd(*mockExamId);
    return row;
}
