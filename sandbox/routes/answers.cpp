// Answers of a running attempt, one at a time or in a batch, and the palettes and counts that
// follow from them.
#include "sandbox/src/exam_access.h"
#include "sandbox/src/exam_views.h"
#include "sandbox/src/sandbox_server.h"

using namespace sandbox;

namespace {

// The attempt's own questions: its exam's, or the list it was made from (a test built from
// bookmarks, a custom module), which no exam of the catalogue holds.
QStringList examQuestions(SandboxState& s, const AttemptBook::UserExam& ue) { return AttemptBook::questionIds(ue, s.content()); }

// Stores one answer object; an error text when it cannot be stored.
QString store(SandboxState& s, const QString& uid, const BodyReader& body, Json* saved) {
    AttemptBook::UserExam* ue = s.attempts().find(body.text("userExam_id"));
    if (!ue || ue->userId != uid) return QStringLiteral("User exam not found");
    if (ue->submitted) return QStringLiteral("This attempt has been submitted");
    if (ue->closed) return QStringLiteral("This attempt was closed by a new start");
    const QString qid = body.text("question_id");
    if (!examQuestions(s, *ue).contains(qid)) return QStringLiteral("Question is not part of this exam");
    const auto& answer = s.attempts().saveAnswer(*ue, qid, body, s.content());
    *saved = AttemptBook::answerJson(*ue, answer);
    (*saved)["is_correct"] = AttemptBook::isRight(*ue, answer, s.content());
    return {};
}

// POST /UserAnswer/v2/createV2 and /UserAnswer/v2/createFullTestAnswer: 201 with the stored answer;
// 400 with the reason when it cannot be stored (a 5xx would tell the client to keep it and retry).
void saveOne(SandboxState& s, const Request& req, Response& r) {
    const auto uid = signedInUser(s, req, r);
    if (!uid) return;
    Json saved;
    const QString error = store(s, *uid, req.body, &saved);
    if (!error.isEmpty()) return reply::json(r, Json{{"message", error.toStdString()}}, Status::BadRequest);
    reply::json(r, saved, Status::Created);
}

// POST /createUserAnswerByType?type=… with an array of answers: 201 when every answer was stored.
void saveBatch(SandboxState& s, const Request& req, Response& r) {
    const auto uid = signedInUser(s, req, r);
    if (!uid) return;
    if (!req.body.isList()) return reply::json(r, Json{{"success", false}, {"message", "Expected a list of answers"}}, Status::BadRequest);
    Json saved = Json::array();
    for (const BodyReader& item : req.body.items()) {
        Json one;
        const QString error = store(s, *uid, item, &one);
        if (!error.isEmpty()) return reply::json(r, Json{{"success", false}, {"message", error.toStdString()}}, Status::BadRequest);
        saved.push_back(one);
    }
    reply::json(r, Json{{"success", true}, {"saved", saved.size()}, {"data", saved}}, Status::Created);
}

void palette(SandboxState& s, const Request& req, Response& r, bool counts) {
    AttemptBook::UserExam* ue = ownAttempt(s, req, r);
    if (!ue) return;
    const QStringList ids = examQuestions(s, *ue);
    reply::json(r, counts ? ExamViews::paletteCounts(*ue, ids) : ExamViews::paletteRows(*ue, ids));
}

// GET /getSectionQuestionPallete/:userExamId: one palette per section.
void sectionPalette(SandboxState& s, const Request& req, Response& r) {
    AttemptBook::UserExam* ue = ownAttempt(s, req, r);
    if (!ue) return;
    Json list = Json::array();
    const Json* exam = s.content().exam(ue->examId);
    for (const auto& sec : exam ? exam->value("sections", Json::array()) : Json::array()) {
        QStringList ids;
        for (const auto& id : sec.value("question_ids", Json::array())) ids << QString::fromStdString(id.get<std::string>());
        list.push_back({{"section", sec.value("section", "")},
                        {"status", ue->sectionStatus.value(textOf(sec, "_id"), QStringLiteral("not_started")).toStdString()},
                        {"questions", ExamViews::paletteRows(*ue, ids)}});
    }
    reply::json(r, list);
}

void savedAnswer(SandboxState& s, const Request& req, Response& r) {
    AttemptBook::UserExam* ue = ownAttempt(s, req, r);
    if (!ue) return;
    const QString qid = req.params.value(QStringLiteral("questionId"));
    const auto it = ue->answers.constFind(qid);
    if (it == ue->answers.constEnd()) return reply::json(r, Json::object());
    Json a = AttemptBook::answerJson(*ue, *it);
    a["is_correct"] = AttemptBook::isRight(*ue, *it, s.content());
    reply::json(r, a);
}

}  // namespace

SANDBOX_ROUTES(answers) {
    Router& router = server.router();
    SandboxState* s = &server.state();
    router.add("POST", "/api/UserAnswer/v2/createV2", [s](const Request& q, Response& r) { saveOne(*s, q, r); });
    router.add("POST", "/api/UserAnswer/v2/createFullTestAnswer", [s](const Request& q, Response& r) { saveOne(*s, q, r); });
    router.add("POST", "/api/createUserAnswerByType", [s](const Request& q, Response& r) { saveBatch(*s, q, r); });
    for (const char* path : {"/api/v2/questionPalleteV2/:userExamId", "/api/v2/getFullTestquestionPallete/:userExamId"})
        router.add("GET", path, [s](const Request& q, Response& r) { palette(*s, q, r, false); });
    for (const char* path : {"/api/v2/questionPalleteCountV2/:userExamId", "/api/v2/getFullTestPalleteCount/:userExamId"})
        router.add("GET", path, [s](const Request& q, Response& r) { palette(*s, q, r, true); });
    router.add("GET", "/api/getSectionQuestionPallete/:userExamId", [s](const Request& q, Response& r) { sectionPalette(*s, q, r); });
    router.add("GET", "/api/UserAnswer/getquestionAns/:userExamId/:questionId", [s](const Request& q, Response& r) { savedAnswer(*s, q, r); });
}
