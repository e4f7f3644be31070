// The MCQ passport's additions: the details of the passport reply and a practice attempt on one
// MCQ (POST /v2/passport/practice), an attempt of the attempt book like any other.
#include "sandbox/routes/passport_details.h"

#include "sandbox/routes/discussion_book.h"
#include "sandbox/routes/error_book_entries.h"
#include "sandbox/src/auth.h"
#include "sandbox/src/question_bookmark_marks.h"

using namespace sandbox;

namespace sandbox {

const Json* passportQuestionOf(SandboxState& s, const QString& questionId, const QString& displayId) {
    if (!questionId.trimmed().isEmpty()) return s.content().question(questionId.trimmed());
    const QString wanted = displayId.trimmed();
    if (wanted.isEmpty() || wanted.size() > 64) return nullptr;
    for (const Json& q : s.content().questions())
        if (textOf(q, "mcq_display_id").compare(wanted, Qt::CaseInsensitive) == 0) return &q;
    return nullptr;
}

void passportAddDetails(SandboxState& s, const QString& uid, const Json& question, Json& data) {
    Json& q = data["question"];
    const QString qid = textOf(question, "_id");
    q["_id"] = qid.toStdString();
    for (const char* key : {"topic_name", "difficulty", "correct_option", "source_textbook", "topic_id", "category_id"})
        if (question.contains(key)) q[key] = question[key];
    // The seed names a question's topic "topicName"; the passport's field is "topic_name".
    if (!q.contains("topic_name") && question.contains("topicName")) q["topic_name"] = question["topicName"];
    // The exam the question was met in: the first seeded paper that holds it.
    for (const Json& exam : s.content().exams())
        if (s.content().questionIds(exam).contains(qid)) {
            q["exam_id"] = exam.value("_id", "");
            break;
        }
    for (const QuestionBookmarkMark& m : questionBookmarksOf(uid))
        if (m.questionId == qid) data["bookmark"] = Json{{"_id", ("bm-" + qid).toStdString()}, {"created_at", m.at.toStdString()}};
    // In the error book once a submitted attempt answered it wrong.
    for (const auto* ue : s.attempts().ofUser(uid)) {
        if (!ue->submitted || !ue->answers.contains(qid)) continue;
        if (AttemptBook::isWrong(*ue, ue->answers.value(qid), s.content()))
            data["error_book"] = Json{{"retry_streak", error_book_entries::retryStandingOf(uid, qid).streak},
                                      {"is_graduated", error_book_entries::retryStandingOf(uid, qid).graduated}};
    }
    if (std::optional<Json> thread = discussionThreadOf(s, qid)) data["thread"] = *thread;
}

}  // namespace sandbox

namespace {

void passportPractice(SandboxState& s, const Request& q, Response& r) {
    const auto uid = signedInUser(s, q, r);
    if (!uid) return;
    const BodyReader& body = q.body;
    if (!body.isObject()) return reply::json(r, Json{{"success", false}, {"error", "A JSON object is expected"}}, Status::BadRequest);
    const Json* question = passportQuestionOf(s, body.text("questionId"), body.text("mcqDisplayId"));
    if (!question) return reply::json(r, Json{{"success", false}, {"error", "No MCQ with this id"}});
    const QString qid = textOf(*question, "_id");
    AttemptBook::UserExam& ue = s.attempts().createForPaper(*uid, QStringLiteral("passport-") + qid, {qid}, BodyReader::none());
    ue.kind = QStringLiteral("custom");
    ue.title = QStringLiteral("Practice ") + textOf(*question, "mcq_display_id");
    ue.practice = true;
    ue.duration = QStringLiteral("00:02:00");
    reply::json(r, Json{{"success", true}, {"data", {{"userExamId", ue.id.toStdString()}}}});
}

}  // namespace

SANDBOX_ROUTES(passport_practice) {
    Router& router = server.router();
    SandboxState* s = &server.state();
    router.add("POST", "/api/v2/passport/practice", [s](const Request& q, Response& r) { passportPractice(*s, q, r); });
}
