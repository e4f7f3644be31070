// The report screen's own calls: the full analysis of an attempt and of the paper's first-ranked
// candidate, the private notes on an attempt's questions, and the student's attempts across one
// mock series. Figures come from the attempt book and its cohort, like every other report.
#include <QHash>

#include "sandbox/src/exam_access.h"
#include "sandbox/src/exam_report_view.h"
#include "sandbox/src/sandbox_server.h"

using namespace sandbox;

namespace {

struct NoteStore {
    QHash<QString, Json> notes;  // "user|userExamId" -> {question id: note}
};

NoteStore& noteStore() {
    static NoteStore s;
    return s;
}

QString noteKey(const AttemptBook::UserExam& ue) { return ue.userId + QLatin1Char('|') + ue.id; }

// GET /getAnalysis/:userExamId: the attempt's full analysis (so far, for one still running).
void attemptAnalysis(SandboxState& s, const Request& req, Response& r) {
    AttemptBook::UserExam* ue = ownAttempt(s, req, r);
    if (!ue) return;
    reply::json(r, ExamReportView::analysis(s.attempts(), *ue, s.content()));
}

// GET /getFirstRankAnalysis2/:examId: the first-ranked candidate's analysis of a paper (an own
// attempt id names its paper too).
void rankOneAnalysis(SandboxState& s, const Request& req, Response& r) {
    const auto uid = signedInUser(s, req, r);
    if (!uid) return;
    QString examId = req.params.value(QStringLiteral("examId"));
    if (const AttemptBook::UserExam* ue = s.attempts().find(examId); ue && ue->userId == *uid) examId = ue->examId;
    const Json report = ExamReportView::rankOne(s.attempts(), examId, s.content());
    if (report.is_null()) return reply::json(r, Json{{"message", "Exam not found"}}, Status::NotFound);
    reply::json(r, report);
}

// GET /mock/:userExamId/annotations
void listNotes(SandboxState& s, const Request& req, Response& r) {
    AttemptBook::UserExam* ue = ownAttempt(s, req, r);
    if (!ue) return;
    Json list = Json::array();
    const Json mine = noteStore().notes.value(noteKey(*ue), Json::object());
    for (auto it = mine.begin(); it != mine.end(); ++it) list.push_back({{"question_id", it.key()}, {"note", it.value()}});
    reply::json(r, Json{{"success", true}, {"data", {{"ok", true}, {"notes", list}}}});
}

// POST /mock/:userExamId/annotation {question_id, note}: an empty note removes it.
void saveNote(SandboxState& s, const Request& req, Response& r) {
    AttemptBook::UserExam* ue = ownAttempt(s, req, r);
    if (!ue) return;
    const Json body = req.json();
    const QString questionId = bodyText(body, "question_id");
    if (questionId.isEmpty() || !body.contains("note") || !body["note"].is_string())
        return reply::json(r, Json{{"ok", false}, {"message", "question_id and note are required"}}, Status::BadRequest);
    if (!AttemptBook::questionIds(*ue, s.content()).contains(questionId))
        return reply::json(r, Json{{"ok", false}, {"message", "Question not in this attempt"}}, Status::BadRequest);
    const QString note = QString::fromStdString(body["note"].get<std::string>()).trimmed();
    if (note.size() > 2000) return reply::json(r, Json{{"ok", false}, {"message", "Note too long"}}, Status::BadRequest);
    Json& mine = noteStore().notes[noteKey(*ue)];
    if (!mine.is_object()) mine = Json::object();
    if (note.isEmpty()) mine.erase(questionId.toStdString());
    else mine[questionId.toStdString()] = note.toStdString();
    reply::json(r, Json{{"ok", true}, {"question_id", questionId.toStdString()}, {"note", note.toStdString()}});
}

// GET /exam-series/:seriesId/my-attempts
void seriesAttempts(SandboxState& s, const Request& req, Response& r) {
    const auto uid = signedInUser(s, req, r);
    if (!uid) return;
    const QString seriesId = req.params.value(QStringLiteral("seriesId"));
    reply::json(r, Json{{"success", true}, {"data", ExamReportView::seriesAttempts(s.attempts(), *uid, seriesId, s.content())}});
}

}  // namespace

SANDBOX_ROUTES(exam_report) {
    Router& router = server.router();
    SandboxState* s = &server.state();
    s->onReset([] { noteStore() = NoteStore(); });
    router.add("GET", "/api/getAnalysis/:userExamId", [s](const Request& q, Response& r) { attemptAnalysis(*s, q, r); });
    for (const char* path : {"/api/getFirstRankAnalysis2/:examId", "/api/getFirstRankAnalysis/:examId"})
        router.add("GET", path, [s](const Request& q, Response& r) { rankOneAnalysis(*s, q, r); });
    router.add("GET", "/api/mock/:userExamId/annotations", [s](const Request& q, Response& r) { listNotes(*s, q, r); });
    router.add("POST", "/api/mock/:userExamId/annotation", [s](const Request& q, Response& r) { saveNote(*s, q, r); });
    router.add("GET", "/api/exam-series/:seriesId/my-attempts", [s](const Request& q, Response& r) { seriesAttempts(*s, q, r); });
}
