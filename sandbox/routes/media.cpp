#include "sandbox/src/media_library.h"
#include "sandbox/src/reply.h"
#include "sandbox/src/sandbox_server.h"
#include "sandbox/src/seeded_lectures.h"

// Static media generated at start: GET /media/<folder>/<file>, with byte ranges (HEAD: its length). Every seeded
// lecture has an address of its own, GET /media/lectures/<id>.mp4 (or .webm), served from a
// generated clip as long as the lecture, so what the app keys by address (enrichment, recents,
// downloads) is told apart per lecture and its chapters' starts lie inside what plays.
SANDBOX_ROUTES(media) {
    auto* media = &server.media();
    sandbox::SandboxState* s = &server.state();
    server.router().add("GET", "/media/lectures/:file", [media, s](const sandbox::Request& req, sandbox::Response& r) {
        const QString clip = sandbox::seeded_lectures::clipFileOf(*s, req.params.value(QStringLiteral("file")));
        if (clip.isEmpty()) return sandbox::reply::fail(r, sandbox::Status::NotFound, QStringLiteral("no such lecture"));
        sandbox::Request asClip = req;
        asClip.params.insert(QStringLiteral("*"), clip);
        media->serve(asClip, r);
    });
    server.router().add("GET", "/media/*", [media](const sandbox::Request& req, sandbox::Response& r) {
        media->serve(req, r);
    });
    // The length of a file without the file (the older player's download sizes ask this way).
    server.router().add("HEAD", "/media/lectures/:file", [media, s](const sandbox::Request& req, sandbox::Response& r) {
        const QString clip = sandbox::seeded_lectures::clipFileOf(*s, req.params.value(QStringLiteral("file")));
        if (clip.isEmpty()) return sandbox::MediaLibrary::answerHead(r, sandbox::Status::NotFound);
        sandbox::Request asClip = req;
        asClip.params.insert(QStringLiteral("*"), clip);
        media->serveHead(asClip, r);
    });
    server.router().add("HEAD", "/media/*", [media](const sandbox::Request& req, sandbox::Response& r) {
        media->serveHead(req, r);
    });
}
