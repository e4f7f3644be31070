/*
 * Turns a hosted-video page address into a playable one: it takes the id from the address, asks
 * the server's proxy and reads the link from the JSON reply. A std::exception from the request or
 * from reading the reply ends in the log, so the awaiting caller gets a text either way.
 */
#include "app/modules/video_player/store/legacy_video_link_proxy.h"

#include "app/models/json_kit.h"
#include "app/modules/video_player/store/legacy_player_rules.h"
#include "app/modules/video_player/store/video_player_log.h"

QCoro::Task<QString> LegacyVideoLinkProxy::resolve(QString playbackAddress) const {
    const auto id = legacy_player_rules::vimeoIdIn(playbackAddress);
    if (!id || http_.token().isEmpty()) co_return QString();
    try {
        auto call = http_.send(PlatformRequest::get(QStringLiteral("/video/vimeo-url/") + PlatformHttp::seg(*id), kTimeoutMs));
        const std::optional<HttpReply> reply = co_await std::move(call);
        if (!reply || reply->statusCode != 200) {
            // An absent reply is logged as status 0.
            qCDebug(lcVideoPlayer).noquote() << QStringLiteral("[Desktop] Vimeo proxy failed: ") + QString::number(reply ? reply->statusCode : 0);
            co_return QString();
        }
        const auto body = AccountHttp::objectOf(*reply);
        QString link;
        if (body) {
            // The link may sit inside a "data" object or at the top level: {"data":{"link":"a"}}
            // and {"link":"a"} both give "a". A "data" that is not an object is passed over.
            const Json& data = body->contains("data") && (*body)["data"].is_object() ? (*body)["data"] : *body;
            link = json_kit::textForm(json_kit::valueAt(data, "link"));
            if (link.isEmpty()) link = json_kit::textForm(json_kit::valueAt(data, "url"));
        }
        if (link.isEmpty()) qCDebug(lcVideoPlayer).noquote() << "[Desktop] No video URL in proxy response";
        co_return link;
    } catch (const std::exception& e) {
        qCDebug(lcVideoPlayer).noquote() << QStringLiteral("[Desktop] Error fetching video URL: ") + QString::fromUtf8(e.what());
    }
    co_return QString();
}
