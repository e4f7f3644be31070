/*
 * Turns the sprint's JSON replies into plain value models. unwrap() first parses the body and
 * takes off an outer "data" object, and the fromJson functions then read fields through the small
 * helpers at the top. Those helpers are lenient with single values, which fall back to a default
 * or stay empty, but strict with lists, where a value of another kind throws.
 */
#include "app/modules/sprint/store/sprint_models.h"

namespace {

using json_kit::valueAt;

// Gives the value under the second key only when the first reads as null; with no second key the
// null itself is returned. The result is a reference, so the source object must outlive it.
const Json& sprintFirst(const Json& o, const char* a, const char* b = nullptr) {
    const Json& v = valueAt(o, a);
    return (v.is_null() && b) ? valueAt(o, b) : v;
}

// Fractions are cut toward zero, so 3.7 becomes 3. Anything that is not a JSON number, a quoted
// "5" included, gives the fallback.
qint64 sprintInt(const Json& v, qint64 fallback) {
    if (v.is_number_integer()) return v.get<qint64>();
    if (v.is_number()) return qint64(v.get<double>());
    return fallback;
}

QString sprintText(const Json& v) { return v.is_null() ? QString() : json_kit::textForm(v); }

// Unlike sprintText, this keeps null apart from a text that is present but empty.
std::optional<QString> sprintOptText(const Json& v) {
    if (v.is_null()) return std::nullopt;
    return json_kit::textForm(v);
}

// Null does not throw here, but any other value that is not an array does, and the error names the
// key.
const Json& sprintList(const Json& v, const char* key) {
    if (v.is_null()) return json_kit::asArray(v);
    if (!v.is_array()) throw json_kit::ModelReadError(key, "array", json_kit::kindName(v));
    return v;
}

// Elements that are not objects are skipped without an error, so the result can be shorter than
// the JSON list.
template <typename T>
QList<T> sprintModels(const Json& o, const char* key) {
    QList<T> out;
    for (const Json& e : sprintList(valueAt(o, key), key))
        if (e.is_object()) out.append(T::fromJson(e));
    return out;
}

// A list of texts: each element's text form, empty texts dropped.
QStringList sprintTexts(const Json& o, const char* key) {
    QStringList out;
    for (const Json& e : sprintList(valueAt(o, key), key)) {
        const QString t = sprintText(e);
        if (!t.isEmpty()) out << t;
    }
    return out;
}

}  // namespace

SprintOption SprintOption::fromJson(const Json& o) {
    // The "answer_" names are preferred, and the short ones are read only when those are null.
    return {sprintText(valueAt(o, "value")), sprintText(sprintFirst(o, "answer_title", "title")), sprintOptText(sprintFirst(o, "answer_image", "image"))};
}

SprintQuestion SprintQuestion::fromJson(const Json& o) {
    SprintQuestion q;
    q.id = sprintText(sprintFirst(o, "_id", "id"));
    q.number = sprintInt(valueAt(o, "number"), 0);
    q.text = sprintText(valueAt(o, "question_text"));
    q.images = sprintTexts(o, "question_image");
    q.options = sprintModels<SprintOption>(o, "options");
    return q;
}

SprintTodayResult SprintTodayResult::fromJson(const Json& o) {
    SprintTodayResult r;
    r.date = sprintText(valueAt(o, "date"));
    // Only a literal true counts; 1 or "true" reads as false.
    r.alreadyAttempted = valueAt(o, "already_attempted") == Json(true);
    r.previousScore = sprintInt(valueAt(o, "previous_score"), 0);
    r.previousMarks = sprintInt(valueAt(o, "previous_marks"), 0);
    r.questions = sprintModels<SprintQuestion>(o, "questions");
    return r;
}

SprintAnswerOutcome SprintAnswerOutcome::fromJson(const Json& o) {
    return {sprintText(valueAt(o, "question_id")), sprintText(valueAt(o, "selected")), valueAt(o, "correct") == Json(true),
            sprintOptText(valueAt(o, "correct_option"))};
}

SprintLeaderboardRow SprintLeaderboardRow::fromJson(const Json& o) {
    SprintLeaderboardRow r;
    r.nickname = sprintText(valueAt(o, "nickname"));
    r.score = sprintInt(valueAt(o, "score"), 0);
    r.total = sprintInt(valueAt(o, "total"), 5);
    // Used when the row has no marks of its own: 4 for each right answer and minus 1 for each of
    // the rest, so 3 of 5 gives 12 - 2 = 10. Score and total must be read before this line.
    r.marks = sprintInt(valueAt(o, "marks"), r.score * 4 - (r.total - r.score));
    r.timeTaken = sprintInt(valueAt(o, "time_taken"), 0);
    return r;
}

qint64 SprintSubmitResult::marks() const {
    qint64 m = 0;
    // An empty selection counts 0 whatever its correct flag says. Three right, one wrong and one
    // blank give 12 - 1 = 11, whereas the leaderboard default, which knows no blanks, would give
    // 10.
    for (const SprintAnswerOutcome& a : answers) m += a.selected.isEmpty() ? 0 : (a.correct ? 4 : -1);
    return m;
}

SprintSubmitResult SprintSubmitResult::fromJson(const Json& o) {
    SprintSubmitResult r;
    r.total = sprintInt(valueAt(o, "total"), 5);
    r.answers = sprintModels<SprintAnswerOutcome>(o, "answers");
    r.leaderboard = sprintModels<SprintLeaderboardRow>(o, "leaderboard");
    return r;
}

SprintSolution SprintSolution::fromJson(const Json& o) {
    SprintSolution s;
    s.id = sprintText(sprintFirst(o, "_id", "id"));
    s.topicName = sprintOptText(valueAt(o, "topic_name"));
    s.subject = sprintOptText(valueAt(o, "subject"));
    s.difficulty = sprintOptText(valueAt(o, "difficulty"));
    s.questionType = sprintOptText(valueAt(o, "question_type"));
    s.reference = sprintOptText(valueAt(o, "reference"));
    s.correctOption = sprintOptText(valueAt(o, "correct_option"));
    s.explanation = sprintOptText(valueAt(o, "explanation"));
    s.explanationImages = sprintTexts(o, "explanation_image");
    return s;
}

SprintStats SprintStats::fromJson(const Json& o) {
    return {sprintInt(valueAt(o, "today_attempts"), 0), sprintInt(valueAt(o, "total_attempts"), 0)};
}

SprintHistoryEntry SprintHistoryEntry::fromJson(const Json& o) {
    return {sprintText(valueAt(o, "quiz_date")), sprintInt(valueAt(o, "score"), 0), sprintInt(valueAt(o, "total"), 5), sprintInt(valueAt(o, "marks"), 0),
            sprintInt(valueAt(o, "time_taken"), 0)};
}

SprintHistoryPayload SprintHistoryPayload::fromJson(const Json& o) {
    SprintHistoryPayload p;
    p.history = sprintModels<SprintHistoryEntry>(o, "history");
    const Json& stats = valueAt(o, "stats");
    p.totalQuizzes = sprintInt(valueAt(stats, "total_quizzes"), 0);
    // The average keeps its fraction, so it is read as a double instead of through sprintInt.
    p.avgMarks = valueAt(stats, "avg_marks").is_number() ? valueAt(stats, "avg_marks").get<double>() : 0;
    p.bestMarks = sprintInt(valueAt(stats, "best_marks"), 0);
    p.totalPages = sprintInt(valueAt(o, "totalPages"), 1);
    p.page = sprintInt(valueAt(o, "page"), 1);
    return p;
}

SprintRevisionAnswer SprintRevisionAnswer::fromJson(const Json& o) {
    SprintRevisionAnswer a;
    a.id = sprintText(valueAt(o, "_id"));
    a.questionText = sprintText(valueAt(o, "question_text"));
    a.correctOption = sprintText(valueAt(o, "correct_option"));
    a.studentAnswer = sprintText(valueAt(o, "student_answer"));
    a.wasCorrect = valueAt(o, "was_correct") == Json(true);
    a.topicName = sprintOptText(valueAt(o, "topic_name"));
    a.explanation = sprintOptText(valueAt(o, "explanation"));
    a.options = sprintModels<SprintOption>(o, "options");
    return a;
}

SprintRevisionPayload SprintRevisionPayload::fromJson(const Json& o) {
    SprintRevisionPayload p;
    const Json& e = valueAt(o, "entry");
    p.marks = sprintInt(valueAt(e, "marks"), 0);
    p.total = sprintInt(valueAt(e, "total"), 5);
    p.timeTaken = sprintInt(valueAt(e, "time_taken"), 0);
    // Assigned only from a number, so a missing rank is not turned into a rank of 0; the
    // participant count is treated the same way.
    if (valueAt(o, "rank").is_number()) p.rank = sprintInt(valueAt(o, "rank"), 0);
    if (valueAt(o, "total_participants").is_number()) p.totalParticipants = sprintInt(valueAt(o, "total_participants"), 0);
    p.questions = sprintModels<SprintRevisionAnswer>(o, "questions");
    return p;
}

// Gives nothing when the body does not parse or is not an object. {"data":{"total":5}} yields the
// inner object, while {"total":5}, or a "data" that is a list, yields the whole reply. The result
// is a copy, as the parsed document ends with this function.
std::optional<Json> sprint_json::unwrap(const QByteArray& body) {
    const Json j = json_kit::parse(body);
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    const Json& data = valueAt(j, "data");
    return data.is_object() ? data : j;
}
