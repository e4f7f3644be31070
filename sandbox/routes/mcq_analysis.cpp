// The analysis of a submitted MCQ attempt (any kind: test, mock, custom test, quiz) and its short
// written summary. The summary of an attempt is written once and then served from memory, as the
// platform's AI service caches it.
#include "sandbox/src/attempt_analysis.h"
#include "sandbox/src/exam_access.h"
#include "sandbox/src/sandbox_server.h"

using namespace sandbox;

namespace {

QHash<QString, QString>& summaries() {
    static QHash<QString, QString> cache;  // by attempt id
    return cache;
}

// The user's own submitted attempt; 409 when it is still running (its figures would change).
AttemptBook::UserExam* finishedAttempt(SandboxState& s, const Request& req, Response& r) {
    AttemptBook::UserExam* ue = ownAttempt(s, req, r);
    if (ue && !ue->submitted) {
        reply::json(r, Json{{"success", false}, {"message", "Submit the attempt to see its analysis"}}, Status::Conflict);
        return nullptr;
    }
    return ue;
}

// GET /getMcqAnalysis/:userExamId
void mcqAnalysis(SandboxState& s, const Request& req, Response& r) {
    if (AttemptBook::UserExam* ue = finishedAttempt(s, req, r))
        reply::json(r, AttemptAnalysis(s.attempts(), *ue, s.content()).toJson());
}

// POST /getMcqAnalysisAiSummary/:userExamId
void mcqSummary(SandboxState& s, const Request& req, Response& r) {
    AttemptBook::UserExam* ue = finishedAttempt(s, req, r);
    if (!ue) return;
    const bool cached = summaries().contains(ue->id);
    if (!cached) summaries().insert(ue->id, AttemptAnalysis(s.attempts(), *ue, s.content()).summary());
    reply::ok(r, Json{{"ok", true}, {"text", summaries().value(ue->id).toStdString()}, {"cached", cached}});
}

}  // namespace

SANDBOX_ROUTES(mcq_analysis) {
    Router& router = server.router();
    SandboxState* s = &server.state();
    s->onReset([] { summaries().clear(); });
    router.add("GET", "/api/getMcqAnalysis/:userExamId", [s](const Request& q, Response& r) { mcqAnalysis(*s, q, r); });
    router.add("POST", "/api/getMcqAnalysisAiSummary/:userExamId", [s](const Request& q, Response& r) { mcqSummary(*s, q, r); });
}
