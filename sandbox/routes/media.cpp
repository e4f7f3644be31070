#include "sandbox/src/sandbox_server.h"

// Static media generated at start: GET /media/<folder>/<file>, with byte ranges.
SANDBOX_ROUTES(media) {
    auto* media = &server.media();
    server.router().add("GET", "/media/*", [media](const sandbox::Request& req, sandbox::Response& r) {
        media->serve(req, r);
    });
}
