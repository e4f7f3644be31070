// The hosted-video player's embed page, as the video host serves it to an embedded web view:
// GET /embed/video/<id> for an id of digits (a hosted video's id), outside the API root and
// without a sign-in. It plays the seeded lecture with that hosted-video id (its WebM, which every
// web engine decodes; the lecture sample for any other id) under the player's query settings,
// starting at the "#t=<seconds>s" fragment when there is one, offers full screen, and holds the
// two things a real embed page may do that the app must withstand: ask for a permission and try
// to open another window.
#include <QRegularExpression>
#include <QUrlQuery>

#include "sandbox/src/reply.h"
#include "sandbox/src/sandbox_server.h"
#include "sandbox/src/seeded_lectures.h"

namespace {

// "1" turns a player setting on; anything else leaves it off (as the host's player reads them).
bool videoEmbedFlag(const QUrlQuery& query, const QString& key) { return query.queryItemValue(key, QUrl::FullyDecoded) == QLatin1String("1"); }

QByteArray videoEmbedPage(const QString& origin, const QString& id, const QString& source, const QUrlQuery& query) {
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
  <video id="video" src="%4" %3 controls></video>
  <div id="bar">
    <button id="fullscreen" onclick="document.getElementById('player').requestFullscreen()">Full screen</button>
    <button id="locate" onclick="askLocation()">Share location</button>
    <a id="popout" href="%2/embed/video/%1" target="_blank">Watch on the host</a>
  </div>
</div>
<script>
var permissionAnswer = '';
// "#t=62s" (or "#t=62") starts the video at that second, as the host's player reads it.
function startSecond() {
  var m = /t=(\d+)s?/.exec(location.hash);
  return m ? parseInt(m[1], 10) : 0;
}
var video = document.getElementById('video');
video.addEventListener('loadedmetadata', function () { var t = startSecond(); if (t > 0) video.currentTime = Math.min(t, video.duration || t); });
function askLocation() {
  navigator.geolocation.getCurrentPosition(function () { permissionAnswer = 'granted'; },
                                           function (e) { permissionAnswer = 'denied:' + e.code; });
}
</script>
</body></html>
)PAGE")
                             .arg(id.toHtmlEscaped(), origin, attributes.join(QLatin1Char(' ')), source.toHtmlEscaped());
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
        const sandbox::Json* lecture = sandbox::seeded_lectures::byHostedId(*s, id);
        const QString source = lecture ? sandbox::seeded_lectures::webmAddressOf(*lecture) : s->origin() + QStringLiteral("/media/video/sample.webm");
        sandbox::reply::text(r, videoEmbedPage(s->origin(), id, source, q.query), "text/html; charset=utf-8");
    });
}
