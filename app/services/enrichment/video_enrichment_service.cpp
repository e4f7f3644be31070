/*
 * Finds the enrichment of one video, in memory first and then at the server. byUrl searches the
 * signed-in account's cache by URL and by id, then asks byContentId, then byOneUrl for one URL
 * after another, and store files the first find under all keys of the call. The two routes fail
 * differently: byContentId logs its failures and returns nothing so that the URLs still get their
 * turn, while byOneUrl throws and thereby ends the URL loop.
 */
#include "app/services/enrichment/video_enrichment_service.h"

#include <QPointer>
#include <stdexcept>

#include "app/services/enrichment/enrichment_http.h"
#include "app/services/enrichment/enrichment_log.h"

namespace {
// Ids and URLs share one hash; the prefix keeps them apart, so id 42 is filed as "id::42".
const QString kVideoEnrichmentIdPrefix = QStringLiteral("id::");

QString enrichmentErrorText(const std::exception& e) { return QString::fromUtf8(e.what()); }

// The URLs a call may know the video by, in the order they are tried.
QStringList videoEnrichmentCandidateUrls(const QString& contentUrl, const QString& fallbackUrl) {
    QStringList urls;
    if (!contentUrl.isEmpty()) urls.append(contentUrl);
    // The comparison avoids asking twice for one address: two equal URLs give a list of one, and
    // an empty first URL leaves just the fallback.
    if (!fallbackUrl.isEmpty() && fallbackUrl != contentUrl) urls.append(fallbackUrl);
    return urls;
}

// The enrichment read from `object`, or nothing (logged) when it cannot be read.
std::optional<VideoEnrichment> videoEnrichmentReadLogged(const Json& object, const QString& prefix) {
    // Since an unreadable enrichment becomes nothing instead of an exception, byUrl can go on to
    // the next URL.
    try {
        return VideoEnrichment::fromJson(object);
    } catch (const std::exception& e) {
        // C++ has no portable stack trace here; the empty line keeps the line shape readers expect.
        qCDebug(lcEnrichment).noquote() << prefix + enrichmentErrorText(e) + QStringLiteral("\n\nenrichment payload keys: ") +
                                               enrichment_http::keysOf(object);
        return std::nullopt;
    }
}
}  // namespace

VideoEnrichmentService::VideoEnrichmentService(AccountHttp http, QObject* parent) : QObject(parent), http_(std::move(http)) {}

// Counts keys, not videos: one enrichment filed under two URLs and an id adds three.
int VideoEnrichmentService::cachedKeyCount() const {
    int n = 0;
    for (const Cache& perAccount : cache_) n += int(perAccount.size());
    return n;
}

void VideoEnrichmentService::store(const QString& account, const VideoEnrichment& found, const QStringList& urls, const QString& contentId) {
    Cache& cache = cache_[account];
    for (const QString& url : urls) cache.insert(url, found);
    if (!contentId.isEmpty()) cache.insert(kVideoEnrichmentIdPrefix + contentId, found);
}

QCoro::Task<std::optional<VideoEnrichment>> VideoEnrichmentService::byUrl(QString contentUrl, QString contentId, QString fallbackUrl) {
    if (contentUrl.isEmpty() && fallbackUrl.isEmpty() && contentId.isEmpty()) co_return std::nullopt;
    const QStringList urls = videoEnrichmentCandidateUrls(contentUrl, fallbackUrl);
    // Taken once, before any request, so a reply that arrives after a change of account is still
    // filed under the account that asked.
    const QString account = http_.account();
    // Without a sign-in there is no account to answer for (its memory went at sign-out).
    if (account.isEmpty()) co_return std::nullopt;
    // Creates the account's entry if there is none. Use this reference only before the first
    // co_await: while the call is suspended, clearAll or an insert for another account can
    // invalidate it.
    Cache& cache = cache_[account];
    for (const QString& url : urls) {
        const auto hit = cache.constFind(url);
        if (hit == cache.constEnd()) continue;
        // The copy is needed because the inserts below can rehash the cache and invalidate the
        // iterator.
        const VideoEnrichment found = *hit;
        // Files the find under the other URL too, so a later call that knows only that one is also
        // answered from memory.
        for (const QString& other : urls) cache.insert(other, found);
        co_return found;
    }
    if (!contentId.isEmpty()) {
        const auto hit = cache.constFind(kVideoEnrichmentIdPrefix + contentId);
        if (hit != cache.constEnd()) co_return *hit;
    }

    // The service can be destroyed while a request is pending, so self is checked after each
    // co_await before a member is touched.
    QPointer<VideoEnrichmentService> self(this);
    if (enrichment_http::isObjectId(contentId)) {
        auto byId = byContentId(contentId);
        const std::optional<VideoEnrichment> found = co_await std::move(byId);
        if (!self) co_return found;
        if (found) {
            self->store(account, *found, urls, contentId);
            co_return found;
        }
    }
    try {
        // A 404 for the first URL gives nothing and the second is tried; a time-out throws, and
        // the remaining URLs are not asked.
        for (const QString& url : urls) {
            auto one = byOneUrl(url);
            const std::optional<VideoEnrichment> found = co_await std::move(one);
            if (!self) co_return found;
            if (!found) continue;
            self->store(account, *found, urls, contentId);
            co_return found;
        }
    } catch (const std::exception& e) {
        qCDebug(lcEnrichment).noquote() << QStringLiteral("VideoEnrichmentService.byUrl failed: ") + enrichmentErrorText(e);
    }
    co_return std::nullopt;
}

QCoro::Task<std::optional<VideoEnrichment>> VideoEnrichmentService::byContentId(QString contentId) {
    // A local copy: after the co_await no member is used, so the rest runs even if the service is
    // gone by then.
    const PlatformHttp http = http_.platform();
    try {
        auto send = http.send(PlatformRequest::get(QStringLiteral("/video/content/") + PlatformHttp::seg(contentId) +
                                                       QStringLiteral("/enrichment"),
                                                   kByIdTimeoutMs));
        const std::optional<HttpReply> reply = co_await std::move(send);
        if (!reply) throw std::runtime_error("timed out");
        if (reply->statusCode != 200) co_return std::nullopt;
        const Json body = json_kit::parse(reply->body);
        if (!body.is_object()) throw std::runtime_error("reply is not a JSON object");
        // This route's reply says where the enrichment stands; its "status" is not a verdict.
        const Json& enrichment = json_kit::valueAt(body, "enrichment");
        const Json& data = json_kit::valueAt(body, "data");
        // "enrichment" wins over "data", which is used when the former is absent or not an object.
        // The pointer refers into body, which lives until the coroutine returns.
        const Json* object = enrichment.is_object() ? &enrichment : data.is_object() ? &data : nullptr;
        if (!object) co_return std::nullopt;
        co_return videoEnrichmentReadLogged(*object, QStringLiteral("VideoEnrichmentService contentId-path fromJson threw: "));
    } catch (const std::exception& e) {
        qCDebug(lcEnrichment).noquote() << QStringLiteral("VideoEnrichmentService.byUrl contentId path failed (will retry by URL): ") +
                                               enrichmentErrorText(e);
    }
    co_return std::nullopt;
}

QCoro::Task<std::optional<VideoEnrichment>> VideoEnrichmentService::byOneUrl(QString url) {
    const PlatformHttp http = http_.platform();
    auto send = http.send(PlatformRequest::get(QStringLiteral("/video/enrichment-by-url?contentUrl=") + enrichment_http::queryValue(url),
                                               kByUrlTimeoutMs));
    const std::optional<HttpReply> reply = co_await std::move(send);
    if (!reply) throw std::runtime_error("timed out");
    if (reply->statusCode != 200) co_return std::nullopt;
    const Json body = json_kit::parse(reply->body);
    if (!body.is_object()) throw std::runtime_error("reply is not a JSON object");
    // On this route the status decides: a missing one, or one that is not the string "present",
    // means not found.
    if (json_kit::valueAt(body, "status") != Json("present")) co_return std::nullopt;
    const Json& enrichment = json_kit::valueAt(body, "enrichment");
    // Null means not found, so the next URL is tried; another value that is not an object throws
    // and ends the loop in byUrl.
    if (enrichment.is_null()) co_return std::nullopt;
    if (!enrichment.is_object()) throw std::runtime_error("\"enrichment\" is not a JSON object");
    co_return videoEnrichmentReadLogged(enrichment, QStringLiteral("VideoEnrichmentService.byUrl fromJson threw: "));
}
