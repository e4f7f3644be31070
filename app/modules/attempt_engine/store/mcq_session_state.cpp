/*
 * Turns a quiz attempt and its answers into JSON records and back, and works out from such a
 * record where to resume, how much time is left and whether it is finished or expired. toMap and
 * fromMap must agree on their keys, since a value written under a key the reader does not ask for
 * is lost on the next load. Reading fills most gaps with defaults but throws ModelReadError when a
 * list or the section summaries have the wrong shape. Changes go through copyWith, which returns a
 * new record and leaves the old one as it was. The expiry check counts from the start time, while
 * the remaining time shown counts from the stored elapsed seconds.
 */
#include "app/modules/attempt_engine/store/record_json.h"
#include "app/modules/attempt_engine/store/mcq_session_state.h"

#include <algorithm>
#include <array>

#include "app/helpers/clock.h"

using namespace json_kit;

namespace {
namespace mcq_session_state_detail {

// Any non-null value through its text form; none for null or a missing key.
std::optional<QString> textOf(const Json& map, const char* key) {
    const Json& v = valueAt(map, key);
    if (v.is_null()) return std::nullopt;
    return textForm(v);
}

// True only for the JSON value true itself: a missing key, null, the number 1 and the text "true"
// all read as false, so a flag stored in another form is lost without an error.
bool flag(const Json& map, const char* key) { return valueAt(map, key) == Json(true); }

// A list of texts: fails on a non-list; elements that are not text are dropped.
std::optional<QStringList> textsOf(const Json& map, const char* key) {
    const Json& v = valueAt(map, key);
    // No list stays distinct from an empty list, so the caller decides: question_ids turns it into
    // an empty list, while completed_section_ids keeps it as not set.
    if (v.is_null()) return std::nullopt;
    if (!v.is_array()) throw ModelReadError(key, "array", kindName(v));
    QStringList out;
    // A dropped element closes the gap it leaves, so later positions shift: ["a", 7, "b"] gives
    // "a", "b", with "b" now at index 1.
    for (const Json& e : v)
        if (e.is_string()) out.append(toQString(e.get<std::string>()));
    return out;
}

}  // namespace mcq_session_state_detail
}  // namespace



// ---- McqQuestionAnswer ----

McqQuestionAnswer McqQuestionAnswer::copyWith(const Changes& c) const {
    // Starts from a full copy and overwrites just what the changes carry, so an unset field means
    // "keep", not "clear". A selected option can therefore be replaced here but not taken back to
    // none. Question id, index and correctness are carried over untouched.
    McqQuestionAnswer a = *this;
    if (c.selectedOptionId) a.selectedOptionId = c.selectedOptionId;
    if (c.isSkipped) a.isSkipped = *c.isSkipped;
    if (c.isGuessed) a.isGuessed = *c.isGuessed;
    if (c.isMarkedForReview) a.isMarkedForReview = *c.isMarkedForReview;
    if (c.isBookmarked) a.isBookmarked = *c.isBookmarked;
    if (c.timeSpentSeconds) a.timeSpentSeconds = *c.timeSpentSeconds;
    if (c.answeredAt) a.answeredAt = c.answeredAt;
    return a;
}

Json McqQuestionAnswer::toMap() const {
    // Braced pairs whose first element is text become a JSON object, so an entry added here must
    // keep that key and value shape or the whole literal turns into an array.
    return Json{{"question_id", toStd(questionId)},
                {"question_index", questionIndex},
                {"selected_option_id", write(selectedOptionId)},
                {"is_correct", isCorrect},
                {"is_skipped", isSkipped},
                {"is_guessed", isGuessed},
                {"is_marked_for_review", isMarkedForReview},
                {"is_bookmarked", isBookmarked},
                {"time_spent_seconds", timeSpentSeconds},
                {"answered_at", record_json::instant(answeredAt)}};
}

// Missing keys do not fail: the id becomes empty text and the index and time become 0, while the
// selected option and the answer time stay unset, so "not answered" survives a round trip.
McqQuestionAnswer McqQuestionAnswer::fromMap(const Json& map) {
    McqQuestionAnswer a;
    a.questionId = mcq_session_state_detail::textOf(map, "question_id").value_or(QString());
    a.questionIndex = int(integer(map, "question_index").value_or(0));
    a.selectedOptionId = mcq_session_state_detail::textOf(map, "selected_option_id");
    a.isCorrect = mcq_session_state_detail::flag(map, "is_correct");
    a.isSkipped = mcq_session_state_detail::flag(map, "is_skipped");
    a.isGuessed = mcq_session_state_detail::flag(map, "is_guessed");
    a.isMarkedForReview = mcq_session_state_detail::flag(map, "is_marked_for_review");
    a.isBookmarked = mcq_session_state_detail::flag(map, "is_bookmarked");
    a.timeSpentSeconds = integer(map, "time_spent_seconds").value_or(0);
    a.answeredAt = record_json::instantAt(map, "answered_at");
    return a;
}

// ---- McqSessionState ----

McqSessionState McqSessionState::copyWith(const Changes& c) const {
    // As with a single answer, an unset change keeps the old value. The optional fields, such as
    // the pause time and the section counts, can be set or replaced but not emptied this way. The
    // answers are replaced as a whole list, so a caller changing one answer must pass the others
    // along with it.
    McqSessionState s = *this;
    if (c.answers) s.answers = *c.answers;
    if (c.completedSectionIds) s.completedSectionIds = c.completedSectionIds;
    if (c.completedSectionSummaries) s.completedSectionSummaries = c.completedSectionSummaries;
    if (c.cumulativeAnswered) s.cumulativeAnswered = c.cumulativeAnswered;
    if (c.cumulativeGuessed) s.cumulativeGuessed = c.cumulativeGuessed;
    if (c.cumulativeMarked) s.cumulativeMarked = c.cumulativeMarked;
    if (c.cumulativeSkipped) s.cumulativeSkipped = c.cumulativeSkipped;
    if (c.currentQuestionIndex) s.currentQuestionIndex = *c.currentQuestionIndex;
    if (c.currentSectionIndex) s.currentSectionIndex = c.currentSectionIndex;
    if (c.currentSectionName) s.currentSectionName = c.currentSectionName;
    if (c.currentSectionQuestionIndex) s.currentSectionQuestionIndex = c.currentSectionQuestionIndex;
    if (c.deviceId) s.deviceId = *c.deviceId;
    if (c.elapsedSeconds) s.elapsedSeconds = *c.elapsedSeconds;
    if (c.lastSaveTimestamp) s.lastSaveTimestamp = *c.lastSaveTimestamp;
    if (c.pausedAt) s.pausedAt = c.pausedAt;
    if (c.saveVersion) s.saveVersion = *c.saveVersion;
    if (c.totalQuestionsAcrossAllSections) s.totalQuestionsAcrossAllSections = c.totalQuestionsAcrossAllSections;
    if (c.wallClockElapsedSeconds) s.wallClockElapsedSeconds = *c.wallClockElapsedSeconds;
    return s;
}

// The keys in the literal are written for every session, the optional ones below only when set.
// Because paper_json is always among them, a record saved without its paper still has the key, and
// the reader takes a null there as no paper.
Json McqSessionState::toMap() const {
    Json list = Json::array();
    for (const McqQuestionAnswer& a : answers) list.push_back(a.toMap());
    Json m{{"session_id", toStd(sessionId)},
           {"session_type", toStd(McqSessionTypeX::apiValue(sessionType))},
           {"started_at", toStd(startedAt.toIso())},
           {"paused_at", record_json::instant(pausedAt)},
           {"last_resumed_at", record_json::instant(lastResumedAt)},
           {"total_pause_duration_seconds", totalPauseDurationSeconds},
           {"total_time_limit_seconds", totalTimeLimitSeconds},
           {"elapsed_seconds", elapsedSeconds},
           {"wall_clock_elapsed_seconds", wallClockElapsedSeconds},
           {"current_question_index", currentQuestionIndex},
           {"total_questions", totalQuestions},
           {"answers", list},
           {"mock_exam_id", write(mockExamId)},
           {"custom_module_id", write(customModuleId)},
           {"error_book_session_id", write(errorBookSessionId)},
           {"challenge_session_id", write(challengeSessionId)},
           {"user_exam_id", write(userExamId)},
           {"exam_name", toStd(examName)},
           {"question_ids", record_json::texts(questionIds)},
           {"device_id", toStd(deviceId)},
           {"last_save_timestamp", lastSaveTimestamp},
           {"save_version", saveVersion},
           {"paper_json", write(paperJson)}};
    // Leaves the key out when the value is unset, so a session without sections carries no section
    // keys and they read back as unset, not as 0.
    const auto put = [&m](const char* key, const auto& value) {
        if (value) m[key] = write(value);
    };
    put("category_id", categoryId);
    put("subcategory_id", subcategoryId);
    put("topic_id", topicId);
    put("exam_type", examType);
    put("cumulative_answered", cumulativeAnswered);
    put("cumulative_marked", cumulativeMarked);
    put("cumulative_guessed", cumulativeGuessed);
    put("cumulative_skipped", cumulativeSkipped);
    put("total_questions_across_all_sections", totalQuestionsAcrossAllSections);
    put("current_section_index", currentSectionIndex);
    put("current_section_name", currentSectionName);
    put("current_section_question_index", currentSectionQuestionIndex);
    if (completedSectionIds) m["completed_section_ids"] = record_json::texts(*completedSectionIds);
    // Stored as it stands, so it has to be a JSON object: fromMap refuses any other non-null value
    // and the whole record would then fail to load.
    if (completedSectionSummaries) m["completed_section_summaries"] = *completedSectionSummaries;
    return m;
}

// Builds the record key by key and returns it only at the end, so a throw on the way gives the
// caller nothing half-read.
McqSessionState McqSessionState::fromMap(const Json& map) {
    expectObject(map, "McqSessionState");
    McqSessionState s;
    s.sessionId = mcq_session_state_detail::textOf(map, "session_id").value_or(QString());
    // A missing or unknown type falls back to practice, which the expiry check below does not
    // apply to.
    s.sessionType = McqSessionTypeX::tryFromApi(mcq_session_state_detail::textOf(map, "session_type")).value_or(McqSessionType::practice);
    // Without a stored start the attempt counts as begun at this reading, so its clock starts from
    // zero and it does not look expired because of the gap.
    s.startedAt = record_json::instantAt(map, "started_at").value_or(IsoInstant::now());
    s.pausedAt = record_json::instantAt(map, "paused_at");
    s.lastResumedAt = record_json::instantAt(map, "last_resumed_at");
    s.totalPauseDurationSeconds = integer(map, "total_pause_duration_seconds").value_or(0);
    s.totalTimeLimitSeconds = integer(map, "total_time_limit_seconds").value_or(0);
    s.elapsedSeconds = integer(map, "elapsed_seconds").value_or(0);
    s.wallClockElapsedSeconds = integer(map, "wall_clock_elapsed_seconds").value_or(0);
    s.currentQuestionIndex = int(integer(map, "current_question_index").value_or(0));
    s.totalQuestions = int(integer(map, "total_questions").value_or(0));
    const Json& answers = valueAt(map, "answers");
    if (!answers.is_null()) {
        if (!answers.is_array()) throw ModelReadError("answers", "array", kindName(answers));
        // Entries that are not objects are skipped, not fatal. The list then comes out shorter
        // than the paper: with 3 questions and one bad entry, 2 answers remain and isCompleted
        // says no.
        for (const Json& a : answers)
            if (a.is_object()) s.answers.append(McqQuestionAnswer::fromMap(a));
    }
    s.mockExamId = mcq_session_state_detail::textOf(map, "mock_exam_id");
    s.customModuleId = mcq_session_state_detail::textOf(map, "custom_module_id");
    s.errorBookSessionId = mcq_session_state_detail::textOf(map, "error_book_session_id");
    s.challengeSessionId = mcq_session_state_detail::textOf(map, "challenge_session_id");
    s.userExamId = mcq_session_state_detail::textOf(map, "user_exam_id");
    s.examName = mcq_session_state_detail::textOf(map, "exam_name").value_or(QString());
    s.questionIds = mcq_session_state_detail::textsOf(map, "question_ids").value_or(QStringList());
    s.deviceId = mcq_session_state_detail::textOf(map, "device_id").value_or(QString());
    s.lastSaveTimestamp = integer(map, "last_save_timestamp").value_or(0);
    s.saveVersion = integer(map, "save_version").value_or(0);
    s.paperJson = mcq_session_state_detail::textOf(map, "paper_json");
    s.categoryId = mcq_session_state_detail::textOf(map, "category_id");
    s.subcategoryId = mcq_session_state_detail::textOf(map, "subcategory_id");
    s.topicId = mcq_session_state_detail::textOf(map, "topic_id");
    s.examType = mcq_session_state_detail::textOf(map, "exam_type");
    s.cumulativeAnswered = integer(map, "cumulative_answered");
    s.cumulativeMarked = integer(map, "cumulative_marked");
    s.cumulativeGuessed = integer(map, "cumulative_guessed");
    s.cumulativeSkipped = integer(map, "cumulative_skipped");
    s.totalQuestionsAcrossAllSections = integer(map, "total_questions_across_all_sections");
    // Assigned only when present, because 0 is a real section index and must not be mistaken for a
    // session without sections.
    if (const auto i = integer(map, "current_section_index")) s.currentSectionIndex = int(*i);
    s.currentSectionName = mcq_session_state_detail::textOf(map, "current_section_name");
    if (const auto i = integer(map, "current_section_question_index")) s.currentSectionQuestionIndex = int(*i);
    s.completedSectionIds = mcq_session_state_detail::textsOf(map, "completed_section_ids");
    const Json& summaries = valueAt(map, "completed_section_summaries");
    if (!summaries.is_null()) {
        if (!summaries.is_object()) throw ModelReadError("completed_section_summaries", "object", kindName(summaries));
        s.completedSectionSummaries = summaries;
    }
    return s;
}

int McqSessionState::answeredCount() const {
    int n = 0;
    for (const McqQuestionAnswer& a : answers) n += a.isResolved() ? 1 : 0;
    return n;
}

// Gives the saved question while it has no chosen option, otherwise the one after the furthest
// answered. With 10 questions, saved index 3 and answers at 0, 3 and 5, it gives 6. With saved
// index 4, which is unanswered, it gives 4, though 5 was answered.
int McqSessionState::resumeQuestionIndex() const {
    const auto chosen = [](const McqQuestionAnswer& a) { return a.selectedOptionId && !a.selectedOptionId->isEmpty(); };
    // Taking at least 1 question keeps the upper bound at 0 or more, since std::clamp needs its
    // low bound not to exceed its high one.
    const int last = std::max(totalQuestions, 1) - 1;
    const int saved = std::clamp(currentQuestionIndex, 0, last);
    int furthest = -1;
    bool savedAnswered = false;
    for (const McqQuestionAnswer& a : answers) {
        if (!chosen(a)) continue;
        furthest = std::max(furthest, a.questionIndex);
        savedAnswered = savedAnswered || a.questionIndex == saved;
    }
    // The clamp matters when the last question is answered: with 10 questions and an answer at
    // index 9, the next would be 10, so it stays at 9.
    return savedAnswered ? std::clamp(furthest + 1, 0, last) : saved;
}

int McqSessionState::questionToResume() const {
    // A custom test goes back to its question as a test does (its screen reopens the saved
    // index), so its cards name that question too; so does any session the timed exam made (a
    // module's test, a test of bookmarks: kept as a practice with the exam's type), which goes
    // back into that screen.
    const bool timed = sessionType == McqSessionType::test || sessionType == McqSessionType::mock ||
                       sessionType == McqSessionType::customTest || (examType && !examType->isEmpty());
    // The saved index is passed on as stored, without the clamping resumeQuestionIndex does, so a
    // caller using it to reach into a question list has to check the range.
    return timed ? currentQuestionIndex : resumeQuestionIndex();
}

std::optional<QDateTime> McqSessionState::leftAt() const {
    // The stored texts of the session are wall-clock times without a zone: read under another
    // zone than the one they were written in, they name another moment (hours off, even before
    // the start). The save time is a count from the epoch and names the same moment everywhere.
    if (lastSaveTimestamp > 0) return QDateTime::fromMSecsSinceEpoch(lastSaveTimestamp).toLocalTime();
    // Used only for a record without a save time, which fromMap reads as 0.
    if (pausedAt) return pausedAt->toDateTime();
    return std::nullopt;
}

// Empty text when there is no limit. Negative elapsed time counts as 0 and an overrun shows
// 00:00:00. A limit of 7200 with 3725 elapsed leaves 3475 seconds, shown as 00:57:55. Two digits
// is the least width, so 100 hours or more take three.
QString McqSessionState::remainingTimeText() const {
    if (totalTimeLimitSeconds <= 0) return QString();
    const qint64 left = qMax<qint64>(0, totalTimeLimitSeconds - qMax<qint64>(0, elapsedSeconds));
    return QStringLiteral("%1:%2:%3")
        .arg(left / 3600, 2, 10, QLatin1Char('0'))
        .arg(left / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(left % 60, 2, 10, QLatin1Char('0'));
}

bool McqSessionState::isCompleted() const {
    // A question with no entry would go unnoticed by the loop, so a list shorter than the paper is
    // ruled out first.
    if (answers.size() < totalQuestions) return false;
    for (const McqQuestionAnswer& a : answers)
        if (!a.isResolved()) return false;
    return true;
}

bool McqSessionTimer::isAlreadyExpired(const McqSessionState& session) { return isAlreadyExpired(session, Clock::nowMs()); }

// Only mocks and challenges with a limit can expire. Time runs from the start without subtracting
// pauses, so leaving the attempt does not stop it. The limit itself counts as expired: with 3600
// seconds, 3599 after the start is still open and 3600 is not. The moment is passed in, so several
// sessions can be judged against the same one.
bool McqSessionTimer::isAlreadyExpired(const McqSessionState& session, qint64 nowMs) {
    if (session.sessionType != McqSessionType::mock && session.sessionType != McqSessionType::challenge) return false;
    if (session.totalTimeLimitSeconds <= 0) return false;
    return session.startedAt.secondsUntil(IsoInstant::fromMs(nowMs)) >= session.totalTimeLimitSeconds;
}
