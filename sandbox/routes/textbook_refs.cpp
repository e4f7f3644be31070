// Textbook references of questions in bulk: the exam screens ask for the references of the
// questions whose paper came without them.
#include "sandbox/src/auth.h"
#include "sandbox/src/sandbox_server.h"

using namespace sandbox;

namespace {

constexpr size_t kMaxIds = 200;

// {"data": {question id: [references]}} for the known questions among `ids`; unknown ids are left
// out, so the client keeps asking for them only when it needs them again.
Json referencesOf(const ContentBank& content, const Json& ids) {
    Json data = Json::object();
    for (const Json& id : ids) {
        if (!id.is_string()) continue;
        const Json* question = content.question(QString::fromStdString(id.get<std::string>()));
        if (!question) continue;
        const auto refs = question->find("textbook_refs");
        data[id.get<std::string>()] = refs != question->end() && refs->is_array() ? *refs : Json::array();
    }
    return data;
}

}  // namespace

SANDBOX_ROUTES(textbook_refs) {
    SandboxState* s = &server.state();
    server.router().add("POST", "/api/textbook-refs/batch", [s](const Request& q, Response& r) {
        if (!signedInUser(*s, q, r)) return;
        const Json body = q.json();
        if (!body.is_object() || !body.contains("question_ids") || !body["question_ids"].is_array())
            return reply::fail(r, Status::BadRequest, QStringLiteral("question_ids is required"));
        if (body["question_ids"].size() > kMaxIds)
            return reply::fail(r, Status::PayloadTooLarge, QStringLiteral("at most 200 question ids per call"));
        reply::ok(r, referencesOf(s->content(), body["question_ids"]));
    });
}
