#include "sandbox/src/reply.h"
#include "sandbox/src/sandbox_server.h"

// Liveness: the connectivity probe reads the API root followed by "/ping".
SANDBOX_ROUTES(ping) {
    // The probe runs every few seconds and reads nothing: said so, the lists the sandbox keeps
    // between reads stay kept across it.
    sandbox::SandboxState* s = &server.state();
    auto pong = [s](const sandbox::Request&, sandbox::Response& r) {
        s->onlyRead();
        sandbox::reply::json(r, sandbox::Json{{"success", true}, {"message", "pong"}});
    };
    server.router().add("GET", "/ping", pong);
    server.router().add("GET", "/api/ping", pong);
}
