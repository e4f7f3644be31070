/*
 * Asks the server for one module's follow-up offer, reattempt counts and insight, and creates
 * modules from the first two. The reads take the same path: look in the cache under account and
 * module id, send through CustomModuleHttp::read on a miss, then store the answer. A successful
 * create drops the module's kept preview, so the next preview is fetched anew. Each coroutine
 * copies the HTTP client and the shared cache pointer before it suspends, so it can finish after
 * its service is gone.
 */
#include "app/services/custom_modules/custom_module_hub_services.h"

namespace {
QString modulePath(const QString& moduleId, const char* tail) {
    return QStringLiteral("/custom-module/") + PlatformHttp::seg(moduleId) + QLatin1String(tail);
}
}  // namespace

QCoro::Task<std::optional<RegeneratePreview>> CustomModuleRegenerateService::preview(QString moduleId) {
    const CustomModuleHttp http = http_;
    const auto previews = previews_;
    // Read once, before the request: an answer that arrives after an account switch is still
    // stored under the account that asked.
    const QString account = http.account();
    if (auto cached = previews->fresh(account, moduleId)) co_return cached;
    auto task = http.read<RegeneratePreview>(PlatformRequest::get(modulePath(moduleId, "/regenerate/preview"), kPreviewTimeoutMs),
                                             QStringLiteral("Regenerate.preview(%1) failed: ").arg(moduleId), &RegeneratePreview::fromJson);
    std::optional<RegeneratePreview> preview = co_await std::move(task);
    // Nothing (signed out, another status, a failure) is not stored, so the next call asks again.
    // A refusal is a value with ok false and is stored.
    if (preview) previews->put(account, moduleId, *preview);
    co_return preview;
}

QCoro::Task<std::optional<RegenerateResult>> CustomModuleRegenerateService::create(QString moduleId, std::optional<QString> strategy) {
    const CustomModuleHttp http = http_;
    const auto previews = previews_;
    // Without a strategy the key is left out and the body is {}; with "harder" it is
    // {"strategy":"harder"}.
    const QByteArray body = strategy ? PlatformHttp::encode(Json{{"strategy", strategy->toStdString()}}) : QByteArray("{}");
    auto task = http.create(PlatformRequest::post(modulePath(moduleId, "/regenerate"), body, kCreateTimeoutMs),
                            QStringLiteral("Regenerate.create(%1) failed: ").arg(moduleId), QStringLiteral("Could not generate a follow-up module."));
    std::optional<RegenerateResult> result = co_await std::move(task);
    // The offer was used: the next look asks the server again.
    if (result && result->ok) previews->remove(moduleId);
    co_return result;
}

QCoro::Task<std::optional<ReattemptPreview>> CustomModuleReattemptService::preview(QString moduleId) {
    const CustomModuleHttp http = http_;
    const auto previews = previews_;
    const QString account = http.account();
    if (auto cached = previews->fresh(account, moduleId)) co_return cached;
    auto task = http.read<ReattemptPreview>(PlatformRequest::get(modulePath(moduleId, "/reattempt/preview"), kPreviewTimeoutMs),
                                            QStringLiteral("Reattempt.preview(%1) failed: ").arg(moduleId), &ReattemptPreview::fromJson);
    std::optional<ReattemptPreview> preview = co_await std::move(task);
    // Unlike the follow-up offer, a refusal is handed back without being stored, so it cannot hide
    // counts that become available later.
    if (preview && preview->ok) previews->put(account, moduleId, *preview);
    co_return preview;
}

QCoro::Task<std::optional<QuickCreateResult>> CustomModuleReattemptService::create(QString moduleId, QString filter) {
    const CustomModuleHttp http = http_;
    const auto previews = previews_;
    auto task = http.create(PlatformRequest::post(modulePath(moduleId, "/reattempt"), PlatformHttp::encode(Json{{"filter", filter.toStdString()}}),
                                                  kCreateTimeoutMs),
                            QStringLiteral("Reattempt.create(%1, %2) failed: ").arg(moduleId, filter), QStringLiteral("Could not start this reattempt."));
    std::optional<QuickCreateResult> result = co_await std::move(task);
    // A refusal or an empty result leaves the kept counts in place.
    if (result && result->ok) previews->remove(moduleId);
    co_return result;
}

QCoro::Task<std::optional<CustomModuleInsightResponse>> CustomModuleInsightService::get(QString moduleId) {
    const CustomModuleHttp http = http_;
    const auto insights = insights_;
    const QString account = http.account();
    if (auto cached = insights->fresh(account, moduleId)) co_return cached;
    auto task = http.read<CustomModuleInsightResponse>(PlatformRequest::get(modulePath(moduleId, "/insight"), kTimeoutMs),
                                                       QStringLiteral("Insight.get(%1) failed: ").arg(moduleId), &CustomModuleInsightResponse::fromJson);
    std::optional<CustomModuleInsightResponse> insight = co_await std::move(task);
    // A stored refusal is returned to later callers as well, so a caller that wants a new try must
    // invalidate the module first.
    if (insight) insights->put(account, moduleId, *insight);
    co_return insight;
}
