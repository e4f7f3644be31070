// Textbook references of questions in bulk: the exam screens ask for the references of the
// questions whose paper came without them.
#include "sandbox/src/auth.h"
#include "sandbox/src/chapter_refs.h"
#include "sandbox/src/sandbox_server.h"


using namespace sandbox;

namespace {

constexpr size_t kTextbookRefMaxIds = 200;

// {"data": {question id: [references]}} for the known questions among `ids`; unknown ids are left
// out, so the client keeps asking for them only when it needs them again.
Json referencesOf(const SandboxState& s, const QStringList& ids) {
    const ContentBank& content = s.content();
    Json data = Json::object();
    for (const QString& id : ids) {
        const Json* question = content.question(id);
        if (!question) continue;
        const auto refs = question->find("textbook_refs");
        data[id.toStdString()] = chapterRefsOf(s.seed().get("books"), *question);
    }
    return data;
}

}  // namespace

SANDBOX_ROUTES(textbook_refs) {
    SandboxState* s = &server.state();
    server.router().add("POST", "/api/textbook-refs/batch", [s](const Request& q, Response& r) {
        if (!signedInUser(*s, q, r)) return;
        const BodyReader& body = q.body;
        if (!body.isObject() || !body.value("question_ids").is_array())
            return reply::fail(r, Status::BadRequest, QStringLiteral("question_ids is required"));
        const QStringList ids = body.texts("question_ids");
        if (std::size_t(ids.size()) > kTextbookRefMaxIds)
            return reply::fail(r, Status::PayloadTooLarge, QStringLiteral("at most 200 question ids per call"));
        reply::ok(r, referencesOf(*s, ids));
    });
    // GET /question/:id/textbook-refs and /master-question/:id/textbook-refs: one question's
    // chapters; 404 for a question the bank does not know.
    for (const char* path : {"/api/question/:id/textbook-refs", "/api/master-question/:id/textbook-refs"})
        server.router().add("GET", path, [s](const Request& q, Response& r) {
            if (!signedInUser(*s, q, r)) return;
            const Json* question = s->content().question(q.params.value(QStringLiteral("id")));
            if (!question) return reply::fail(r, Status::NotFound, QStringLiteral("Question not found"));
            reply::ok(r, chapterRefsOf(s->seed().get("books"), *question));
        });
}
