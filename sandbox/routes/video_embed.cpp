// The hosted-video player's embed page, as the video host serves it to an embedded web view:
// GET /embed/video/<id> for an id of digits (a hosted video's id), outside the API root and
// without a sign-in. It plays the lecture sample (WebM, which every web engine decodes) under the
// player's query settings, offers full screen, and holds the two things a real embed page may do
// that the app must withstand: ask for a permission and try to open another window.
#include <QRegularExpression>
#include <QUrlQuery>

#include "sandbox/src/reply.h"
#include "sandbox/src/sandbox_server.h"

namespace {

// "1" turns a player setting on; anything else leaves it off (as the host's player reads them).
bool videoEmbedFlag(const QUrlQuery& query, const QString& key) { return query.queryItemValue(key, QUrl::FullyDecoded) == QLatin1String("1"); }

QByteArray videoEmbedPage(const QString& origin, const QString& id, const QUrlQuery& query) {
    QStringList attributes{QStringLiteral("playsinline")};
    if (videoEmbedFlag(query, QStringLiteral("autoplay"))) attributes << QStringLiteral("autoplay");
    if (videoEmbedFlag(query, QStringLiteral("muted"))) attributes << QStringLiteral("muted");
    if (videoEmbedFlag(query, QStringLiteral("loop"))) attributes << QStringLiteral("loop");
    const QString page = QStringLiteral(R"PAGE(<!doctype html>
<html><head><meta charset="utf-8"><title>Hosted lecture %1</title>
<style>
html, body { margin: 0; height: 100%; background: transparent; color: #fff; font: 14px sans-serif; }
#player { position: relative; height: 100%; background: #000; }
video { width: 100%; height: 100%; object-fit: contain; }
#bar { position: absolute; left: 8px; right: 8px; bottom: 8px; display: flex; gap: 8px; }
</style></head>
<body data-video-id="%1">
<div id="player">
  <video id="video" src="%2/media/video/sample.webm" %3 controls></video>
  <div id="bar">
    <button id="fullscreen" onclick="document.getElementById('player').requestFullscreen()">Full screen</button>
    <button id="locate" onclick="askLocation()">Share location</button>
    <a id="popout" href="%2/embed/video/%1" target="_blank">Watch on the host</a>
  </div>
</div>
<script>
var permissionAnswer = '';
function askLocation() {
  navigator.geolocation.getCurrentPosition(function () { permissionAnswer = 'granted'; },
                                           function (e) { permissionAnswer = 'denied:' + e.code; });
}
</script>
</body></html>
)PAGE")
                             .arg(id.toHtmlEscaped(), origin, attributes.join(QLatin1Char(' ')));
    return page.toUtf8();
}

}  // namespace

SANDBOX_ROUTES(video_embed) {
    sandbox::SandboxState* s = &server.state();
    server.router().add("GET", "/embed/video/:id", [s](const sandbox::Request& q, sandbox::Response& r) {
        static const QRegularExpression digits(QStringLiteral("^\\d{1,20}$"));
        const QString id = q.params.value(QStringLiteral("id"));
        if (!digits.match(id).hasMatch())
            return sandbox::reply::text(r, "<html><body><h1>Video not found</h1></body></html>", "text/html; charset=utf-8",
                                        sandbox::Status::NotFound);
        sandbox::reply::text(r, videoEmbedPage(s->origin(), id, q.query), "text/html; charset=utf-8");
    });
}
