/*
 * Fetches the public social feed and turns its JSON into SocialContent and SocialChannel records.
 * list() and channels() both go through dataList(), which sends the request and hands back the
 * "data" array or nothing, and then build a record from each member that is an object. A count of
 * the wrong kind throws out of the record readers, and the two callers turn that into an empty
 * list. Replies are not cached here, so each call sends a request of its own.
 */
#include "app/services/community/social_media_service.h"

#include <QLoggingCategory>

#include "app/helpers/app_build_settings.h"

using namespace json_kit;

Q_LOGGING_CATEGORY(lcSocial, "pelskora.social")

namespace {
// A JSON number truncated, 0 when absent; another kind fails the whole reading.
qint64 socialCount(const Json& j, const char* key) { return qint64(json_kit::integer(j, key).value_or(0)); }
QString t(const Json& j, const char* key) { return textForm(valueAt(j, key)); }
}  // namespace

SocialContent SocialContent::fromJson(const Json& j) {
    SocialContent c;
    c.platform = t(j, "platform");
    // An absent or null type leaves the default "video" in place; an unconditional read would
    // overwrite it.
    if (!valueAt(j, "content_type").is_null()) c.contentType = t(j, "content_type");
    c.url = t(j, "url");
    c.title = t(j, "title");
    c.description = t(j, "description");
    c.thumbnail = t(j, "thumbnail");
    c.channelName = t(j, "channel_name");
    c.externalId = t(j, "external_id");
    c.durationSec = int(socialCount(j, "duration_sec"));
    c.viewCount = socialCount(j, "view_count");
    // The value is dropped, but the read still has an effect: a like_count of the wrong kind
    // throws here and fails the item, as the two counts above do.
    socialCount(j, "like_count");
    // Just the JSON value true counts; 1 or "true" leaves the item not featured.
    c.featured = valueAt(j, "featured") == Json(true);
    return c;
}

bool SocialContent::isShort() const {
    return contentType == QLatin1String("short") || contentType == QLatin1String("reel") || platform == QLatin1String("youtube_shorts");
}

bool SocialContent::isYouTube() const { return platform == QLatin1String("youtube") || platform == QLatin1String("youtube_shorts"); }

QString SocialContent::bestThumbnail() const {
    if (!thumbnail.isEmpty()) return thumbnail;
    // The id is encoded as one path segment: a platform's video ids are letters, digits, "-"
    // and "_", which stay as they are, and an id with a "/" or "?" can then never point the
    // still at another address on the image host.
    if (isYouTube() && !externalId.isEmpty())
        return AppBuildSettings::videoStillRoot() + QStringLiteral("/vi/") + PlatformHttp::seg(externalId) + QStringLiteral("/hqdefault.jpg");
    return {};
}

QString SocialContent::durationLabel() const {
    if (durationSec < 1) return {};
    // Seconds are padded to two digits, minutes are not: 3725 s gives 62 and 5, so "62:05", and 59
    // s gives "0:59".
    return QStringLiteral("%1:%2").arg(durationSec / 60).arg(durationSec % 60, 2, 10, QLatin1Char('0'));
}

SocialChannel SocialChannel::fromJson(const Json& j) {
    // Filled by position, so the values must follow the order in which SocialChannel declares its
    // fields; two swapped texts would still compile.
    return SocialChannel{t(j, "platform"), t(j, "handle"), t(j, "url"), t(j, "display_name"), socialCount(j, "subscriber_count"),
                         t(j, "cta_label"), valueAt(j, "is_primary") == Json(true)};
}

SocialMediaService::SocialMediaService(PlatformHttp http, QObject* parent) : QObject(parent), http_(std::move(http)) {}

QCoro::Task<std::optional<Json>> SocialMediaService::dataList(QString path) {
    PlatformRequest request = PlatformRequest::get(path);
    request.withToken = false;
    auto send = http_.send(request);
    const std::optional<HttpReply> reply = co_await std::move(send);
    if (!reply || reply->statusCode != 200) co_return std::nullopt;
    const Json body = parse(reply->body);
    const Json& data = valueAt(body, "data");
    if (!body.is_object() || !data.is_array()) co_return std::nullopt;
    // data refers into the local body, so the array is copied into the result before body goes.
    co_return data;
}

QCoro::Task<QList<SocialContent>> SocialMediaService::list(int limit, QString platform) {
    QList<SocialContent> out;
    try {
        QString path = QStringLiteral("/social/content?");
        // The "&" is added with the filter, so both forms stay well formed:
        // "?platform=youtube&limit=10" and "?limit=10".
        if (!platform.isEmpty()) path += QStringLiteral("platform=") + PlatformHttp::q(platform) + QLatin1Char('&');
        path += QStringLiteral("limit=") + QString::number(limit);
        auto task = dataList(path);
        const std::optional<Json> data = co_await std::move(task);
        if (data)
            for (const Json& e : *data)
                if (e.is_object()) out.append(SocialContent::fromJson(e));
    } catch (const std::exception& e) {
        qCDebug(lcSocial).noquote() << "SocialMediaService.list error: " + QString::fromUtf8(e.what());
        // Items read before the throw go too: a bad count in the third item gives an empty list,
        // not the first two.
        out.clear();
    }
    co_return out;
}

QCoro::Task<QList<SocialChannel>> SocialMediaService::channels() {
    QList<SocialChannel> out;
    try {
        auto task = dataList(QStringLiteral("/social/channels"));
        const std::optional<Json> data = co_await std::move(task);
        if (data)
            for (const Json& e : *data)
                if (e.is_object()) out.append(SocialChannel::fromJson(e));
    } catch (const std::exception& e) {
        qCDebug(lcSocial).noquote() << "SocialMediaService.channels error: " + QString::fromUtf8(e.what());
        out.clear();
    }
    co_return out;
}
