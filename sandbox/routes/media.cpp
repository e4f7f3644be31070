#include "sandbox/src/reply.h"
#include "sandbox/src/sandbox_server.h"
#include "sandbox/src/seeded_lectures.h"

// Static media generated at start: GET /media/<folder>/<file>, with byte ranges. Every seeded
// lecture has an address of its own, GET /media/lectures/<id>.mp4 (or .webm), served from the
// generated sample clip, so what the app keys by address (enrichment, recents, downloads) is
// told apart per lecture.
SANDBOX_ROUTES(media) {
    auto* media = &server.media();
    sandbox::SandboxState* s = &server.state();
    server.router().add("GET", "/media/lectures/:file", [media, s](const sandbox::Request& req, sandbox::Response& r) {
        const QString sample = sandbox::seeded_lectures::sampleFileOf(*s, req.params.value(QStringLiteral("file")));
        if (sample.isEmpty()) return sandbox::reply::fail(r, sandbox::Status::NotFound, QStringLiteral("no such lecture"));
        sandbox::Request asSample = req;
        asSample.params.insert(QStringLiteral("*"), sample);
        media->serve(asSample, r);
    });
    server.router().add("GET", "/media/*", [media](const sandbox::Request& req, sandbox::Response& r) {
        media->serve(req, r);
    });
}
