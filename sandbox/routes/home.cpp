// Home-screen content: blogs and the featured list (the watch history lives in history_progress.cpp).
#include "sandbox/src/auth.h"
#include "sandbox/src/sandbox_server.h"

using namespace sandbox;

SANDBOX_ROUTES(home) {
    Router& router = server.router();
    SandboxState* s = &server.state();
    router.add("GET", "/api/Blog/getAll", [s](const Request&, Response& r) {
        // Public reading: the client asks with an empty token when nobody is signed in.
        // A plain array: the client reads the list itself, not an envelope.
        reply::json(r, s->seed().get("home").value("blogs", Json::array()));
    });
    router.add("GET", "/api/Blog/getByBlogId/:id", [s](const Request& q, Response& r) {
        // A blog link names the article by its alias (the web address's slug), the app by its id.
        const QString id = q.params.value(QStringLiteral("id"));
        for (const auto& b : s->seed().get("home").value("blogs", Json::array()))
            // The article itself, not an envelope: the client reads the reply object as the article.
            if (textOf(b, "_id") == id || textOf(b, "alias") == id) return reply::json(r, b);
        reply::fail(r, Status::NotFound, QStringLiteral("Blog not found"));
    });
}
