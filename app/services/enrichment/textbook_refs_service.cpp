/*
 * Fills and serves an in-memory cache of textbook references, keyed by question id and kind.
 * Entries come from references embedded in questions, from one batch request for many ids, or from
 * a single request when a question is opened. Freshness decides whether to ask the server again,
 * but old entries stay in the cache as a fallback for failed requests. Empty lists are not stored,
 * so a question without references is asked for again. Exceptions derived from std::exception that
 * arise during a request are logged and do not reach the caller.
 */
#include "app/services/enrichment/textbook_refs_service.h"

#include "app/helpers/clock.h"
#include "app/helpers/http/http_transport.h"
#include "app/helpers/http/resilient_future.h"
#include "app/helpers/service_roots.h"
#include "app/services/enrichment/enrichment_log.h"
#include "app/services/storage/secure_token_store.h"

namespace {
// The kind under which both priming methods store. A lookup with "MasterQuestion" builds another
// key and does not see primed entries.
const QString kKind = QStringLiteral("Question");
}

TextbookRefsService& TextbookRefsService::instance() {
    static TextbookRefsService service;
    return service;
}

QList<TextbookRef> TextbookRefsService::readRefs(const Json& list) {
    QList<TextbookRef> refs;
    // Anything but an array, null included, reads as no references, so callers can pass a member
    // without checking it first.
    if (!list.is_array()) return refs;
    for (const Json& ref : list)
        if (ref.is_object()) refs.append(TextbookRef::fromJson(ref));
    return refs;
}

bool TextbookRefsService::isFresh(const QString& cacheKey, qint64 now) const {
    const auto it = cache_.constFind(cacheKey);
    // The limit is exclusive: an entry exactly 1,800,000 ms old is stale. A stale entry is left in
    // place for refsFor to return.
    return it != cache_.constEnd() && now - it->fetchedAt < kFreshMs;
}

void TextbookRefsService::primeFromInline(const QList<Json>& questions) {
    const qint64 now = Clock::nowMs();
    int primed = 0;
    for (const Json& q : questions) {
        if (!q.is_object()) continue;
        // The id's text form: some papers carry numeric ids.
        const char* idKey = json_kit::isAbsent(q, "_id") ? "question_id" : "_id";
        const QString id = json_kit::textForm(json_kit::valueAt(q, idKey));
        const QList<TextbookRef> refs = readRefs(json_kit::valueAt(q, "textbook_refs"));
        // Skipping empty lists also keeps a question that carries no references from overwriting
        // an entry fetched earlier.
        if (id.isEmpty() || refs.isEmpty()) continue;
        // Replaces an existing entry, fresh or not, and starts its 30 minutes anew.
        cache_.insert(key(id, kKind), Entry{refs, now});
        ++primed;
    }
    if (primed > 0) qCDebug(lcEnrichment).noquote() << QStringLiteral("[TextbookRefs] primed cache with %1 inline ref bundle(s)").arg(primed);
}

QCoro::Task<void> TextbookRefsService::primeFromBatch(QStringList questionIds) {
    const qint64 now = Clock::nowMs();
    QStringList wanted;
    for (const QString& id : questionIds)
        if (!isFresh(key(id, kKind), now)) wanted.append(id);
    // With every id fresh, or none given, neither the token is read nor a request sent.
    if (wanted.isEmpty()) co_return;
    try {
        auto read = SecureTokenStore::instance().readToken();
        const std::optional<QString> token = co_await std::move(read);
        Json ids = Json::array();
        for (const QString& id : wanted) ids.push_back(id.toStdString());
        HttpRequest request;
        request.method = "POST";
        request.url = QUrl(ServiceRoots::apiRoot() + QStringLiteral("/textbook-refs/batch"));
        request.headers = HttpHeaders{{"Authorization", token.value_or(QString()).toUtf8()},
                                      {"Content-Type", "application/json"}};
        request.body = QByteArray::fromStdString(Json{{"question_ids", ids}, {"kind", "Question"}}.dump());
        // The lambda captures the request by value and so owns its copy, independent of the local
        // one.
        auto send = ResilientFuture::sendOnce([request] { return HttpTransport::current().start(request); }, 0);
        const HttpReply reply = co_await std::move(send);
        if (reply.statusCode != 200) co_return;
        const Json body = json_kit::parse(reply.body);
        // The map from id to list may sit under "data" or be the body itself: {"data": {"q1":
        // [...]}} and {"q1": [...]} both prime q1.
        const Json& data = json_kit::valueAt(body, "data").is_object() ? json_kit::valueAt(body, "data") : body;
        if (!data.is_object()) co_return;
        // Taken after the reply, so the 30 minutes run from its arrival and not from the start of
        // the call.
        const qint64 fetchedAt = Clock::nowMs();
        int primed = 0;
        for (auto it = data.begin(); it != data.end(); ++it) {
            const QList<TextbookRef> refs = readRefs(it.value());
            // Ids that come back without a usable reference stay uncached and are part of the next
            // batch that names them.
            if (refs.isEmpty()) continue;
            cache_.insert(key(QString::fromStdString(it.key()), kKind), Entry{refs, fetchedAt});
            ++primed;
        }
        qCDebug(lcEnrichment).noquote() << QStringLiteral("[TextbookRefs] batch primed %1/%2 ref bundle(s)").arg(primed).arg(wanted.size());
    } catch (const std::exception& e) {
        qCDebug(lcEnrichment).noquote() << "[TextbookRefs] batch prime failed:" << e.what();
    }
}

QCoro::Task<QList<TextbookRef>> TextbookRefsService::getForQuestion(QString questionId, QString kind) {
    // Trimming serves this test alone; the key and the path use the id as it was given.
    if (questionId.trimmed().isEmpty()) co_return {};
    const QString cacheKey = key(questionId, kind);
    if (isFresh(cacheKey, Clock::nowMs())) co_return cache_.value(cacheKey).refs;
    try {
        auto read = SecureTokenStore::instance().readToken();
        const std::optional<QString> token = co_await std::move(read);
        // Every kind other than "MasterQuestion" goes to the question route, while the cache key
        // keeps the kind as passed.
        const QString collection = kind == QLatin1String("MasterQuestion") ? QStringLiteral("/master-question/") : QStringLiteral("/question/");
        // Encoding keeps the id within one path segment: "a/b" becomes "a%2Fb" instead of adding a
        // level to the path.
        const QString path = collection + QString::fromLatin1(QUrl::toPercentEncoding(questionId)) + QStringLiteral("/textbook-refs");
        qCDebug(lcEnrichment).noquote() << "[TextbookRefs] GET" << path;
        HttpRequest request;
        request.method = "GET";
        request.url = QUrl(ServiceRoots::apiRoot() + path);
        request.headers = HttpHeaders{{"Authorization", token.value_or(QString()).toUtf8()}};
        auto send = ResilientFuture::sendOnce([request] { return HttpTransport::current().start(request); }, 0);
        const HttpReply reply = co_await std::move(send);
        const QString body = QString::fromUtf8(reply.body);
        qCDebug(lcEnrichment).noquote() << QStringLiteral("[TextbookRefs] status=%1 body_len=%2 first200=%3")
                                               .arg(reply.statusCode).arg(body.size()).arg(body.left(200));
        // Another status falls back to what is cached at any age, the same result as after an
        // exception.
        if (reply.statusCode != 200) co_return refsFor(questionId, kind);
        const Json decoded = json_kit::parse(reply.body);
        // Accepts a bare array or an object holding it under "data"; any other shape ends as an
        // empty list in readRefs.
        const Json& list = decoded.is_array() ? decoded : json_kit::valueAt(decoded, "data");
        const QList<TextbookRef> refs = readRefs(list);
        qCDebug(lcEnrichment).noquote() << QStringLiteral("[TextbookRefs] parsed %1 ref(s) for %2#%3").arg(refs.size()).arg(questionId, kind);
        // An empty list is not kept, so the next card asks again.
        if (!refs.isEmpty()) cache_.insert(cacheKey, Entry{refs, Clock::nowMs()});
        // A 200 reply is returned as it is, even when empty: an older cached list is then neither
        // returned nor removed.
        co_return refs;
    } catch (const std::exception& e) {
        qCDebug(lcEnrichment).noquote() << "[TextbookRefs] question refs failed:" << e.what();
    }
    co_return refsFor(questionId, kind);
}

QList<TextbookRef> TextbookRefsService::refsFor(const QString& questionId, const QString& kind) const {
    // Does not look at the age. For an unknown key, value() gives a default Entry, whose list is
    // empty, and adds nothing to the cache.
    return cache_.value(key(questionId, kind)).refs;
}
