/*
 * Sends custom-module requests through AccountHttp and sorts the outcomes into an envelope object,
 * nothing for a status other than 200, or an exception. envelope() does the sending and may throw;
 * create() checks sign-in first, then turns the envelope into a result and any std::exception into
 * a logged empty one.
 */
#include "app/services/custom_modules/custom_module_http.h"

#include <atomic>
#include <stdexcept>

QCoro::Task<std::optional<Json>> CustomModuleHttp::envelope(PlatformRequest request, bool shared) const {
    static std::atomic<quint64> creations{0};
    // The counter is static and atomic, so the tags "create-1", "create-2" differ across all
    // instances and threads of the process; reads share the empty tag.
    const QString generation = shared ? QString() : QStringLiteral("create-%1").arg(++creations);
    // A copy in the coroutine frame, so the suspended call does not depend on this object still
    // existing.
    const AccountHttp http = http_;
    auto task = http.send(std::move(request), generation);
    const std::optional<HttpReply> reply = co_await std::move(task);
    if (!reply) throw std::runtime_error("timed out");
    if (reply->statusCode != 200) co_return std::nullopt;
    const Json body = json_kit::parse(reply->body);
    if (!body.is_object()) throw std::runtime_error("reply is not a JSON object");
    co_return body;
}

QCoro::Task<std::optional<QuickCreateResult>> CustomModuleHttp::create(PlatformRequest request, QString logPrefix,
                                                                       std::optional<QString> fallbackHint) const {
    if (!signedIn()) co_return std::nullopt;
    try {
        auto task = envelope(std::move(request), false);
        const std::optional<Json> body = co_await std::move(task);
        if (!body) co_return std::nullopt;
        if (succeeded(*body)) co_return QuickCreateResult::fromJson(*body);
        const std::optional<QString> hint = custom_module_read::textOrNothing(*body, "hint");
        // fallbackHint may be absent too, and the failure then carries no hint.
        co_return QuickCreateResult::failure(hint ? hint : fallbackHint);
    } catch (const std::exception& e) {
        logFailure(logPrefix, e);
    }
    co_return std::nullopt;
}

bool CustomModuleHttp::succeeded(const Json& envelope) { return json_kit::valueAt(envelope, "success") == Json(true); }

void CustomModuleHttp::logFailure(const QString& prefix, const std::exception& error) {
    qCDebug(lcCustomModule).noquote() << prefix + QString::fromUtf8(error.what());
}
