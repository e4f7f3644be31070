// Attempts of custom tests: answers one at a time or in a batch, the palette and its counts, the
// saved answer of one question, submission through the report, the solutions, and the reports of
// every attempt of one test. Figures follow the stored answers against the key.
#include "sandbox/src/custom_test_book.h"
#include "sandbox/src/exam_access.h"
#include "sandbox/src/exam_views.h"
#include "sandbox/src/question_bookmark_marks.h"
#include "sandbox/src/sandbox_server.h"

using namespace sandbox;

namespace {

// The answer record as the custom-test answer calls return it.
Json answerReply(SandboxState& s, const AttemptBook::UserExam& ue, const AttemptBook::Answer& a) {
    Json out = AttemptBook::answerJson(ue, a);
    const Json* q = s.content().question(a.questionId);
    out["is_correct"] = q && !a.selected.isEmpty() && a.selected == textOf(*q, "correct_option");
    out["customUserExam_id"] = ue.id.toStdString();
    out.erase("timePerQuestion");
    return out;
}

// Stores one answer of an attempt named under `attemptKey`; an error text when it cannot.
QString customAttemptStore(SandboxState& s, const QString& uid, const BodyReader& body, const char* attemptKey, Json* saved) {
    QString id = body.text(attemptKey);
    if (id.isEmpty()) id = body.text("userExam_id");  // the batch form names it so
    AttemptBook::UserExam* ue = s.attempts().find(id);
    if (!ue || ue->userId != uid) return QStringLiteral("User exam not found");
    if (ue->submitted) return QStringLiteral("This attempt has been submitted");
    const QString qid = body.text("question_id");
    if (!AttemptBook::questionIds(*ue, s.content()).contains(qid)) return QStringLiteral("Question is not part of this module");
    *saved = answerReply(s, *ue, s.attempts().saveAnswer(*ue, qid, body, s.content()));
    return {};
}

// POST /CustomUserAnswer/create: 201 with the stored answer; 400 with the reason otherwise (a 5xx
// would tell the client to keep it and retry).
void customAttemptSaveOne(SandboxState& s, const Request& req, Response& r) {
    const auto uid = signedInUser(s, req, r);
    if (!uid) return;
    Json saved;
    const QString error = customAttemptStore(s, *uid, req.body, "customUserExam_id", &saved);
    if (!error.isEmpty()) return reply::json(r, Json{{"message", error.toStdString()}}, Status::BadRequest);
    reply::json(r, saved, Status::Created);
}

// POST /customUserAnswerCreate?type=…: a list of answers, all stored or none (400 names the first
// that cannot be stored).
void customAttemptSaveBatch(SandboxState& s, const Request& req, Response& r) {
    const auto uid = signedInUser(s, req, r);
    if (!uid) return;
    if (!req.body.isList()) return reply::json(r, Json{{"success", false}, {"message", "Expected a list of answers"}}, Status::BadRequest);
    const std::vector<BodyReader> list = req.body.items();
    for (const BodyReader& item : list) {
        AttemptBook::UserExam* ue = s.attempts().find(item.text("customUserExam_id").isEmpty() ? item.text("userExam_id") : item.text("customUserExam_id"));
        const QString qid = item.text("question_id");
        if (!ue || ue->userId != *uid || ue->submitted || !AttemptBook::questionIds(*ue, s.content()).contains(qid))
            return reply::json(r, Json{{"success", false}, {"message", "Answer for " + qid.toStdString() + " cannot be stored"}}, Status::BadRequest);
    }
    Json saved = Json::array();
    for (const BodyReader& item : list) {
        Json one;
        customAttemptStore(s, *uid, item, "customUserExam_id", &one);
        saved.push_back(one);
    }
    reply::json(r, Json{{"success", true}, {"type", req.queryValue(QStringLiteral("type")).toStdString()},
                        {"saved", saved.size()}, {"data", saved}}, Status::Created);
}

void customAttemptPalette(SandboxState& s, const Request& req, Response& r, bool counts) {
    AttemptBook::UserExam* ue = ownAttempt(s, req, r);
    if (!ue) return;
    const QStringList ids = AttemptBook::questionIds(*ue, s.content());
    reply::json(r, counts ? ExamViews::paletteCounts(*ue, ids) : ExamViews::paletteRows(*ue, ids));
}

void customAttemptSavedAnswer(SandboxState& s, const Request& req, Response& r) {
    AttemptBook::UserExam* ue = ownAttempt(s, req, r);
    if (!ue) return;
    const auto it = ue->answers.constFind(req.params.value(QStringLiteral("questionId")));
    reply::json(r, it == ue->answers.constEnd() ? Json::object() : answerReply(s, *ue, *it));
}

// GET /getCustomReportBySubmit/:userExamId[?time_used_seconds=…]: submits the attempt (its
// answers are frozen from then on), with the time its clock ran when the hand-in says, and
// answers its report.
void submitAndReport(SandboxState& s, const Request& req, Response& r) {
    AttemptBook::UserExam* ue = ownAttempt(s, req, r);
    if (!ue) return;
    const QString clockText = req.queryValue(QStringLiteral("time_used_seconds"));
    bool clockRead = false;
    const qint64 clockRan = clockText.toLongLong(&clockRead);
    if (!clockText.isEmpty() && (!clockRead || clockRan < 0 || clockRan > 7 * 24 * 3600))
        return reply::json(r, Json{{"message", "time_used_seconds must be a whole number of seconds"}}, Status::BadRequest);
    if (!ue->submitted) {
        ue->submitted = true;
        ue->submittedAt = QDateTime::currentDateTimeUtc();
        if (clockRead) ue->clockSeconds = int(clockRan);
    }
    Json report = ExamViews::report(s.attempts(), *ue, s.content());
    report["_id"] = ue->id.toStdString();
    report["customTest_id"] = ue->kind == QLatin1String("custom") ? ue->examId.toStdString() : "";
    reply::json(r, report);
}

// GET /getCustomSolution/:userExamId and /getCustomSolution2/:userExamId?type=…: every question of
// a submitted attempt with the answer given.
void solutions(SandboxState& s, const Request& req, Response& r) {
    AttemptBook::UserExam* ue = ownAttempt(s, req, r);
    if (!ue) return;
    if (!ue->submitted) return reply::json(r, Json::array(), Status::Forbidden);
    // Each row says whether the student has the question bookmarked now, as every review's do.
    const QSet<QString> held = bookmarkedQuestionIdsOf(ue->userId);
    Json list = Json::array();
    int n = 0;
    for (const QString& id : AttemptBook::questionIds(*ue, s.content())) {
        const Json* q = s.content().question(id);
        if (!q) continue;
        Json row = ExamViews::solutionRow(*ue, *q, ++n, s.accounts().isSeeded(ue->userId));
        row["bookmarks"] = held.contains(id);
        list.push_back(row);
    }
    reply::json(r, list);
}

// GET /getCustomReport/:customTestId: the reports of the user's submitted attempts of one test.
void reportsOfTest(SandboxState& s, const Request& req, Response& r) {
    const auto uid = signedInUser(s, req, r);
    if (!uid) return;
    const QString testId = req.params.value(QStringLiteral("id"));
    if (!CustomTestBook::shared().find(*uid, testId)) return reply::json(r, Json::array(), Status::NotFound);
    Json list = Json::array();
    for (const auto* ue : s.attempts().ofUser(*uid, testId)) {
        if (!ue->submitted) continue;
        Json report = ExamViews::report(s.attempts(), *ue, s.content());
        report["_id"] = ue->id.toStdString();
        list.push_back(report);
    }
    reply::json(r, list);
}

}  // namespace

SANDBOX_ROUTES(custom_attempts) {
    Router& router = server.router();
    SandboxState* s = &server.state();
    router.add("POST", "/api/CustomUserAnswer/create", [s](const Request& q, Response& r) { customAttemptSaveOne(*s, q, r); });
    router.add("POST", "/api/customUserAnswerCreate", [s](const Request& q, Response& r) { customAttemptSaveBatch(*s, q, r); });
    router.add("GET", "/api/CustomQuestionPalleteCount/:userExamId", [s](const Request& q, Response& r) { customAttemptPalette(*s, q, r, true); });
    router.add("GET", "/api/CustomQuestionPallete/:userExamId", [s](const Request& q, Response& r) { customAttemptPalette(*s, q, r, false); });
    router.add("GET", "/api/CustomUserAnswer/getquestionAns/:userExamId/:questionId",
               [s](const Request& q, Response& r) { customAttemptSavedAnswer(*s, q, r); });
    router.add("GET", "/api/getCustomReportBySubmit/:userExamId", [s](const Request& q, Response& r) { submitAndReport(*s, q, r); });
    for (const char* path : {"/api/getCustomSolution/:userExamId", "/api/getCustomSolution2/:userExamId"})
        router.add("GET", path, [s](const Request& q, Response& r) { solutions(*s, q, r); });
    router.add("GET", "/api/getCustomReport/:id", [s](const Request& q, Response& r) { reportsOfTest(*s, q, r); });
}
