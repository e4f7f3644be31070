#include "sandbox/src/reply.h"
#include "sandbox/src/sandbox_server.h"

// Liveness: the connectivity probe reads the API root followed by "/ping".
SANDBOX_ROUTES(ping) {
    auto pong = [](const sandbox::Request&, sandbox::Response& r) {
        sandbox::reply::json(r, sandbox::Json{{"success", true}, {"message", "pong"}});
    };
    server.router().add("GET", "/ping", pong);
    server.router().add("GET", "/api/ping", pong);
}
