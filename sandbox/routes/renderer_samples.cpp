#include "sandbox/src/reply.h"
#include "sandbox/src/sandbox_server.h"

// The renderer gallery of the app's debug tools draws every question of the seeded bank: this
// hands out the bank as seeded (stems, options and attached tables, image addresses resolved to
// this server). Seed content only: no user state.
SANDBOX_ROUTES(renderer_samples) {
    server.router().add("GET", "/api/debug/question-bank", [&server](const sandbox::Request&, sandbox::Response& r) {
        sandbox::Json questions = sandbox::Json::array();
        for (const auto& q : server.state().content().questions()) {
            sandbox::Json sample = sandbox::Json::object();
            for (const char* key : {"_id", "mcq_display_id", "question_text", "options", "question_tables"})
                if (q.contains(key)) sample[key] = q[key];
            questions.push_back(sample);
        }
        sandbox::reply::json(r, sandbox::Json{{"questions", questions}});
    });
}
