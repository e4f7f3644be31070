/*
 * Finds cover illustrations for lists of refs, keeping answers in a hash that has no expiry.
 * lookupMany takes what the hash holds and sends the other refs in one POST with the stored token;
 * take then reads the reply into both the hash and the caller's result. The two maps use different
 * keys: the hash goes by scope and id together, the result by the bare id. lookupOne is a batch of
 * one and follows the same path.
 */
#include "app/services/enrichment/illustration_lookup_service.h"

#include <QPointer>

#include "app/helpers/http/resilient_http_shim.h"
#include "app/helpers/service_roots.h"
#include "app/services/enrichment/enrichment_log.h"
#include "app/services/storage/secure_token_store.h"

QString illustrationScopeName(IllustrationScope scope) {
    switch (scope) {
    case IllustrationScope::category: return QStringLiteral("category");
    case IllustrationScope::subcategory: return QStringLiteral("subcategory");
    case IllustrationScope::topic: return QStringLiteral("topic");
    case IllustrationScope::chapter: return QStringLiteral("chapter");
    }
    // Reached only by a value outside the enum, such as one cast from a number, since the switch
    // names every scope.
    return QStringLiteral("chapter");
}

IllustrationUrls IllustrationUrls::fromJson(const Json& item) {
    IllustrationUrls urls;
    // Text forms: a colour may come as a number.
    urls.landscape_url = json_kit::textForm(json_kit::valueAt(item, "landscape_url"));
    urls.portrait_url = json_kit::textForm(json_kit::valueAt(item, "portrait_url"));
    urls.dominant_color = json_kit::textForm(json_kit::valueAt(item, "dominant_color"));
    return urls;
}

IllustrationLookupService::IllustrationLookupService(QObject* parent) : QObject(parent) {}

// The scope is part of the key so that topic 42 and chapter 42 are remembered apart, as "topic-42"
// and "chapter-42".
QString IllustrationLookupService::cacheKey(const IllustrationRef& ref) { return illustrationScopeName(ref.scope) + QLatin1Char('-') + ref.id; }

QCoro::Task<QHash<QString, IllustrationUrls>> IllustrationLookupService::lookupMany(QList<IllustrationRef> refs) {
    QHash<QString, IllustrationUrls> result;
    if (refs.isEmpty()) co_return result;
    QList<IllustrationRef> missing;
    for (const IllustrationRef& ref : refs) {
        const auto cached = cache_.constFind(cacheKey(ref));
        if (cached != cache_.constEnd()) result.insert(ref.id, *cached);
        else missing.append(ref);
    }
    if (missing.isEmpty()) co_return result;
    // Either of the two awaits below may outlast the service. No member is touched between them,
    // and take runs only once this pointer has been checked.
    QPointer<IllustrationLookupService> self(this);
    try {
        auto read = SecureTokenStore::instance().readToken();
        const std::optional<QString> token = co_await std::move(read);
        // Without a token no request is sent, and the refs already found in memory are still
        // returned.
        if (!token || token->isEmpty()) co_return result;
        Json list = Json::array();
        for (const IllustrationRef& ref : missing)
            list.push_back({{"scope", illustrationScopeName(ref.scope).toStdString()}, {"id", ref.id.toStdString()}});
        auto send = resilient_http_shim::send("POST", QUrl(ServiceRoots::apiRoot() + QStringLiteral("/illustrations/lookup")),
                                              HttpHeaders{{"Content-Type", "application/json"}, {"Authorization", token->toUtf8()}},
                                              QByteArray::fromStdString(Json{{"refs", list}}.dump()), kTimeoutMs);
        const HttpReply reply = co_await std::move(send);
        if (!self || reply.statusCode != 200) co_return result;
        self->take(json_kit::parse(reply.body), result);
    } catch (const std::exception& e) {
        qCDebug(lcEnrichment).noquote() << QStringLiteral("[IllustrationLookup] ") + QString::fromUtf8(e.what());
    }
    co_return result;
}

// Adds to a result that may already hold hits from memory. A malformed item is skipped on its own,
// so the others in the same reply still count.
void IllustrationLookupService::take(const Json& body, QHash<QString, IllustrationUrls>& result) {
    // Only the JSON value true passes: a missing member, the number 1 or the text "true" makes the
    // whole body count for nothing.
    if (!body.is_object() || json_kit::valueAt(body, "success") != Json(true)) return;
    const Json& items = json_kit::valueAt(body, "items");
    if (!items.is_array()) return;
    for (const Json& item : items) {
        if (!item.is_object()) continue;
        const Json& ref = json_kit::valueAt(item, "ref");
        if (!ref.is_object()) continue;
        // Ids and keys may come as numbers: their text form is what the lists ask by.
        const QString id = json_kit::textForm(json_kit::valueAt(ref, "id"));
        if (id.isEmpty()) continue;
        const IllustrationUrls urls = IllustrationUrls::fromJson(item);
        // The memory is read under "<scope>-<id>": an item is found again only when the server's
        // topic key has that form; one without a key belongs to this answer alone.
        const QString topicKey = json_kit::textForm(json_kit::valueAt(item, "topic_key"));
        if (!topicKey.isEmpty()) cache_.insert(topicKey, urls);
        result.insert(id, urls);
    }
}

QCoro::Task<std::optional<IllustrationUrls>> IllustrationLookupService::lookupOne(IllustrationRef ref) {
    // Copied first because the ref is moved into the list on the next line, while its id is needed
    // afterwards to find the answer.
    const QString id = ref.id;
    auto many = lookupMany({std::move(ref)});
    const QHash<QString, IllustrationUrls> found = co_await std::move(many);
    const auto it = found.constFind(id);
    // Nothing found also covers a missing sign-in, a refused reply and an error: lookupMany shows
    // all of these just by leaving the id out.
    if (it == found.constEnd()) co_return std::nullopt;
    co_return *it;
}
