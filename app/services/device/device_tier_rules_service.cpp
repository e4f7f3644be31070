/*
 * Keeps one shared rule set current from two sources: the cached text in the preferences and the
 * backend's reply. Hydrating should come before refreshing, because the refresh compares versions
 * with whatever set is in memory and would otherwise compare with the built-in version 0. Both
 * paths assign rules_ only after their checks have passed, and both turn a std::exception into a
 * log line, so the earlier set survives bad input.
 */
#include "app/services/device/device_tier_rules_service.h"

#include "app/helpers/end_points.h"
#include "app/helpers/http/http_transport.h"
#include "app/helpers/http/resilient_future.h"
#include "app/services/device/device_log.h"
#include "app/services/storage/preferences.h"

namespace {

void log(const QString& line) { qCDebug(lcDevice).noquote() << QStringLiteral("[DeviceTierRules] ") + line; }

}  // namespace

DeviceTierRulesService& DeviceTierRulesService::instance() {
    static DeviceTierRulesService service;
    return service;
}

QCoro::Task<void> DeviceTierRulesService::hydrateFromCache() {
    try {
        const std::optional<QString> cached = Preferences::instance().getString(QLatin1String(kCacheKey));
        if (!cached || cached->isEmpty()) co_return;
        const Json decoded = json_kit::parse(cached->toUtf8());
        // Unreadable text comes back as a discarded value, which is turned into an exception so
        // that it gets logged; valid JSON that is not an object is skipped silently.
        if (decoded.is_discarded()) throw std::runtime_error("cached rules are not JSON");
        if (!decoded.is_object()) co_return;
        rules_ = DeviceTierRules::fromJson(decoded);
        log(QStringLiteral("hydrated rules_version=%1").arg(rules_.rulesVersion));
    } catch (const std::exception& e) {
        log(QStringLiteral("hydrate failed: ") + QString::fromUtf8(e.what()));
    }
}

QCoro::Task<void> DeviceTierRulesService::refreshFromBackend() {
    try {
        HttpRequest request;
        request.method = "GET";
        request.url = QUrl(EndPoints::api(QStringLiteral("/settings/device-tier-rules")));
        auto send = ResilientFuture::sendOnce([request] { return HttpTransport::current().start(request); }, kFetchTimeoutMs);
        const HttpReply reply = co_await std::move(send);
        if (reply.statusCode != 200) co_return;
        const Json body = json_kit::parse(reply.body);
        if (body.is_discarded()) throw std::runtime_error("reply is not JSON");
        if (!body.is_object()) co_return;
        const auto data = body.find("data");
        // Accepts both reply shapes: rules wrapped in a "data" object, or the rules as the body
        // itself.
        const Json payload = data != body.end() && data->is_object() ? *data : body;
        if (!payload.contains("rules_version")) co_return;
        // A version that does not read as a number is a broken reply, not version 0: the rules
        // stored from a good reply stay.
        if (!payload["rules_version"].is_number()) throw std::runtime_error("rules_version is not a number");
        const DeviceTierRules fetched = DeviceTierRules::fromJson(payload);
        // Only an equal version is "no change": a lower one is the backend rolling back.
        if (fetched.rulesVersion == rules_.rulesVersion) co_return;
        // Memory is updated before the cache, so this run uses the new rules even when the write
        // fails and only a log line reports it.
        rules_ = fetched;
        if (!Preferences::instance().setString(QLatin1String(kCacheKey), QString::fromStdString(fetched.toJson().dump())))
            throw std::runtime_error("preferences file not written");
        log(QStringLiteral("refreshed → rules_version=%1").arg(fetched.rulesVersion));
    } catch (const std::exception& e) {
        log(QStringLiteral("refresh failed: ") + QString::fromUtf8(e.what()));
    }
}
