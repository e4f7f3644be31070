// The video platform's image server, as the social feed reaches it for a video that came without
// a thumbnail: GET /video-stills/vi/<id>/hqdefault.jpg. The platform's own channel has a still for
// each of its seeded videos (one of the generated subject pictures, by the video's tag, else by its
// id); any other id is not found, as the real server answers for a video it does not know.
#include "sandbox/src/media_library.h"
#include "sandbox/src/reply.h"
#include "sandbox/src/sandbox_server.h"
#include "sandbox/src/text_conversions.h"

using namespace sandbox;

namespace {

const QStringList& videoStillSubjects() {
    static const QStringList subjects{QStringLiteral("cardiology"), QStringLiteral("nephrology"), QStringLiteral("neurology"),
                                      QStringLiteral("gastroenterology"), QStringLiteral("pulmonology")};
    return subjects;
}

// The generated picture that stands for the seeded video `id` ("images/thumb-<subject>.png"), or
// empty when the feed has no video of that id.
QString videoStillPicture(SandboxState& st, const QString& id) {
    if (id.isEmpty()) return {};
    for (const Json& item : st.seed().get("platform_services").value("social_content", Json::array())) {
        const std::string platform = item.value("platform", std::string());
        if ((platform != "youtube" && platform != "youtube_shorts") || item.value("external_id", std::string()) != std8(id)) continue;
        QString subject = videoStillSubjects().at(int(qHash(id) % videoStillSubjects().size()));
        for (const Json& tag : item.value("tags", Json::array()))
            if (tag.is_string() && videoStillSubjects().contains(QString::fromStdString(tag.get<std::string>())))
                subject = QString::fromStdString(tag.get<std::string>());
        return QStringLiteral("images/thumb-%1.png").arg(subject);
    }
    return {};
}

}  // namespace

SANDBOX_ROUTES(video_stills) {
    auto* media = &server.media();
    SandboxState* st = &server.state();
    server.router().add("GET", "/video-stills/vi/:id/hqdefault.jpg", [media, st](const Request& q, Response& r) {
        const QString picture = videoStillPicture(*st, q.params.value(QStringLiteral("id")));
        if (picture.isEmpty()) return reply::fail(r, Status::NotFound, QStringLiteral("no such video"));
        Request asPicture = q;
        asPicture.params.insert(QStringLiteral("*"), picture);
        media->serve(asPicture, r);
    });
}
