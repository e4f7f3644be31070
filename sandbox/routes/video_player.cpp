#include <QRegularExpression>

#include "sandbox/src/auth.h"
#include "sandbox/src/content_bank.h"
#include "sandbox/src/reply.h"
#include "sandbox/src/sandbox_server.h"
#include "sandbox/src/seeded_lectures.h"

// The older lectures' hosted-video proxy: GET /api/video/vimeo-url/<id> answers the playable
// address of the seeded lecture with that hosted-video id, or of the lecture sample for any
// other id of digits (a hosted video's id); other ids are 404.
SANDBOX_ROUTES(video_player) {
    sandbox::SandboxState* s = &server.state();
    server.router().add("GET", "/api/video/vimeo-url/:id", [s](const sandbox::Request& q, sandbox::Response& r) {
        if (!sandbox::signedInUser(*s, q, r)) return;
        static const QRegularExpression digits(QStringLiteral("^\\d{1,20}$"));
        const QString id = q.params.value(QStringLiteral("id"));
        if (!digits.match(id).hasMatch()) return sandbox::reply::fail(r, sandbox::Status::NotFound, QStringLiteral("no such hosted video"));
        const sandbox::Json* lecture = sandbox::seeded_lectures::byHostedId(*s, id);
        const std::string link = lecture ? sandbox::textOf(*lecture, "video_url").toStdString()
                                         : (s->origin() + QStringLiteral("/media/video/sample.mp4")).toStdString();
        sandbox::reply::json(r, sandbox::Json{{"data", sandbox::Json{{"link", link}}}});
    });
}
