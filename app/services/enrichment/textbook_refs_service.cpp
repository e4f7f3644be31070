#include "app/services/enrichment/textbook_refs_service.h"

#include "app/helpers/clock.h"
#include "app/helpers/http/http_transport.h"
#include "app/helpers/http/resilient_future.h"
#include "app/helpers/service_roots.h"
#include "app/services/enrichment/enrichment_log.h"
#include "app/services/storage/secure_token_store.h"

namespace {
const QString kKind = QStringLiteral("Question");
}

TextbookRefsService& TextbookRefsService::instance() {
    static TextbookRefsService service;
    return service;
}

bool TextbookRefsService::store(const QString& id, const Json& refs, qint64 now, const QString& kind) {
    QList<Json> objects;
    for (const Json& ref : refs)
        if (ref.is_object()) objects.append(ref);
    if (objects.isEmpty()) return false;
    cache_.insert(key(id, kind), Entry{objects, now});
    return true;
}

void TextbookRefsService::primeFromInline(const QList<Json>& questions) {
    const qint64 now = Clock::nowMs();
    int primed = 0;
    for (const Json& q : questions) {
        if (!q.is_object()) continue;
        QString id = json_kit::lenientText(q, "_id").value_or(QString());
        if (id.isEmpty()) id = json_kit::lenientText(q, "question_id").value_or(QString());
        const Json& refs = json_kit::valueAt(q, "textbook_refs");
        if (id.isEmpty() || !refs.is_array()) continue;
        if (store(id, refs, now)) ++primed;
    }
    if (primed > 0) qCDebug(lcEnrichment).noquote() << QStringLiteral("[TextbookRefs] primed cache with %1 inline ref bundle(s)").arg(primed);
}

QCoro::Task<void> TextbookRefsService::primeFromBatch(QStringList questionIds) {
    const qint64 now = Clock::nowMs();
    QStringList wanted;
    for (const QString& id : questionIds) {
        const auto it = cache_.constFind(key(id, kKind));
        if (it == cache_.constEnd() || now - it->fetchedAt >= kFreshMs) wanted.append(id);
    }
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
        auto send = ResilientFuture::sendOnce([request] { return HttpTransport::current().start(request); }, 0);
        const HttpReply reply = co_await std::move(send);
        if (reply.statusCode != 200) co_return;
        const Json body = json_kit::parse(reply.body);
        const Json& data = json_kit::valueAt(body, "data").is_object() ? json_kit::valueAt(body, "data") : body;
        if (!data.is_object()) co_return;
        const qint64 fetchedAt = Clock::nowMs();
        int primed = 0;
        for (auto it = data.begin(); it != data.end(); ++it)
            if (it.value().is_array() && store(QString::fromStdString(it.key()), it.value(), fetchedAt)) ++primed;
        qCDebug(lcEnrichment).noquote() << QStringLiteral("[TextbookRefs] batch primed %1/%2 ref bundle(s)").arg(primed).arg(wanted.size());
    } catch (const std::exception& e) {
        qCDebug(lcEnrichment).noquote() << "[TextbookRefs] batch prime failed:" << e.what();
    }
}

QCoro::Task<QList<Json>> TextbookRefsService::getForQuestion(QString questionId, QString kind) {
    if (questionId.trimmed().isEmpty()) co_return {};
    const auto cached = cache_.constFind(key(questionId, kind));
    if (cached != cache_.constEnd() && Clock::nowMs() - cached->fetchedAt < kFreshMs) co_return cached->refs;
    try {
        auto read = SecureTokenStore::instance().readToken();
        const std::optional<QString> token = co_await std::move(read);
        const QString collection = kind == QLatin1String("MasterQuestion") ? QStringLiteral("/master-question/") : QStringLiteral("/question/");
        HttpRequest request;
        request.method = "GET";
        request.url = QUrl(ServiceRoots::apiRoot() + collection + QString::fromLatin1(QUrl::toPercentEncoding(questionId)) +
                           QStringLiteral("/textbook-refs"));
        request.headers = HttpHeaders{{"Authorization", token.value_or(QString()).toUtf8()}};
        auto send = ResilientFuture::sendOnce([request] { return HttpTransport::current().start(request); }, 0);
        const HttpReply reply = co_await std::move(send);
        if (reply.statusCode == 200) {
            const Json body = json_kit::parse(reply.body);
            const Json& list = body.is_array() ? body : json_kit::valueAt(body, "data");
            if (list.is_array() && store(questionId, list, Clock::nowMs(), kind)) co_return refsFor(questionId, kind);
            if (list.is_array()) co_return {};
        }
    } catch (const std::exception& e) {
        qCDebug(lcEnrichment).noquote() << "[TextbookRefs] question refs failed:" << e.what();
    }
    co_return refsFor(questionId, kind);
}

QList<Json> TextbookRefsService::refsFor(const QString& questionId, const QString& kind) const {
    return cache_.value(key(questionId, kind)).refs;
}
