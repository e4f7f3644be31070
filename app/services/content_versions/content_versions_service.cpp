/*
 * Asks the server which content modules differ from the versions noted on this device, and logs
 * those that do. logDeltas() awaits fetchDiff(), which posts the map read by getLocal() and turns
 * the reply into ModuleDelta records. The stored map is read and not written here, so a logged
 * difference is not marked as handled.
 */
#include "app/services/content_versions/content_versions_service.h"

#include "app/helpers/end_points.h"
#include "app/helpers/http/resilient_http_shim.h"
#include "app/services/content_versions/content_versions_log.h"
#include "app/services/storage/preferences.h"
#include "app/services/storage/stored_token.h"

ContentVersionsService& ContentVersionsService::instance() {
    static ContentVersionsService service;
    return service;
}

// Missing, unreadable or non-object text gives an empty object, not null, so the request can still
// be sent with "local" as {}.
QCoro::Task<Json> ContentVersionsService::getLocal() {
    Json local = Json::object();
    const QString stored = Preferences::instance().getString(QLatin1String(kLocalKey)).value_or(QString());
    if (stored.isEmpty()) co_return local;
    const Json decoded = json_kit::parse(stored.toUtf8());
    if (decoded.is_discarded() || !decoded.is_object()) co_return local;
    // Entries that are not numbers are left out: {"a":3,"b":"4"} gives {"a":3}.
    for (auto it = decoded.begin(); it != decoded.end(); ++it)
        if (it->is_number()) local[it.key()] = json_kit::lenientInt(*it);
    co_return local;
}

QCoro::Task<QList<ModuleDelta>> ContentVersionsService::fetchDiff() {
    QList<ModuleDelta> deltas;
    try {
        auto localTask = getLocal();
        const Json local = co_await std::move(localTask);
        HttpHeaders headers;
        headers.set("Content-Type", "application/json");
        headers = StoredToken::authorize(std::move(headers));
        const QUrl url(EndPoints::api(QStringLiteral("/content-versions/diff")));
        // The nested braces make an object with one key, so an empty map is sent as {"local":{}}.
        auto request = resilient_http_shim::post(url, headers, QByteArray::fromStdString(Json{{"local", local}}.dump()));
        const HttpReply reply = co_await std::move(request);
        if (reply.statusCode != 200) co_return deltas;
        const Json body = json_kit::parse(reply.body);
        // Thrown so that an unreadable reply is logged below; another status or a refusal gives an
        // empty list without a log line.
        if (body.is_discarded()) throw std::runtime_error("reply is not JSON");
        const Json& success = json_kit::valueAt(body, "success");
        const Json& modules = json_kit::valueAt(json_kit::valueAt(body, "data"), "modules");
        if (!success.is_boolean() || !success.get<bool>() || !modules.is_object()) co_return deltas;
        // A module that is not an object is skipped and the others are kept.
        for (auto it = modules.begin(); it != modules.end(); ++it)
            if (it->is_object()) deltas << ModuleDelta::fromJson(QString::fromStdString(it.key()), *it);
    } catch (const std::exception& e) {
        qCDebug(lcContentVersions).noquote() << QStringLiteral("ContentVersionsService.fetchDiff failed: ") + QString::fromUtf8(e.what());
        // Makes the result all or nothing: modules read before the throw are dropped.
        deltas.clear();
    }
    co_return deltas;
}

QCoro::Task<void> ContentVersionsService::logDeltas() {
    auto diff = fetchDiff();
    const QList<ModuleDelta> deltas = co_await std::move(diff);
    for (const ModuleDelta& delta : deltas) {
        // The reply may also list modules without a difference; those stay out of the log.
        if (!delta.hasDelta) continue;
        qCDebug(lcContentVersions).noquote() << QStringLiteral("[content-versions] %1: local=%2 → server=%3")
                                  .arg(delta.module)
                                  .arg(delta.localVersion)
                                  .arg(delta.serverVersion);
    }
}
