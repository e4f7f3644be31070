#pragma once
#include "app/core/app_export.h"
#include <QCoroTask>
#include <QString>
#include <optional>

#include "app/services/cache/account_http.h"
#include "app/services/custom_modules/custom_module_log.h"
#include "app/services/custom_modules/quick_create_models.h"

// The request procedure every custom-module call follows: the stored token sent unchanged, the
// call bounded by its own time limit, the reply read as an envelope object, and every failure
// that the envelope cannot describe logged once and turned into "nothing".
class APP_EXPORT CustomModuleHttp {
public:
    explicit CustomModuleHttp(AccountHttp http = AccountHttp()) : http_(std::move(http)) {}

    // False when no usable token is stored: the caller then sends nothing.
    bool signedIn() const { return !http_.token().isEmpty(); }
    // The account tag caches are kept under (empty when signed out).
    QString account() const { return http_.account(); }

    // The envelope of a 200 reply; nothing for any other status. Throws when the time limit
    // passed, on a transport failure left after the retries, and when the body is not a JSON
    // object. Reads (`shared`) join an identical request already in flight; a creating call
    // never does, so two taps make two modules as the student asked.
    QCoro::Task<std::optional<Json>> envelope(PlatformRequest request, bool shared) const;

    // A read: `reader` turns the 200 envelope (successful or not) into the model. Nothing when
    // signed out, for another status, or on a failure (logged after `logPrefix`). `shared` as
    // for `envelope`.
    template <typename Model, typename Reader>
    QCoro::Task<std::optional<Model>> read(PlatformRequest request, QString logPrefix, Reader reader, bool shared = true) const {
        if (!signedIn()) co_return std::nullopt;
        try {
            auto task = envelope(std::move(request), shared);
            const std::optional<Json> body = co_await std::move(task);
            if (!body) co_return std::nullopt;
            co_return reader(*body);
        } catch (const std::exception& e) {
            logFailure(logPrefix, e);
        }
        co_return std::nullopt;
    }

    // A creating call: the module on a successful envelope, else a failure carrying the
    // envelope's "hint" or `fallbackHint` when it has none. Nothing as for `read`.
    QCoro::Task<std::optional<QuickCreateResult>> create(PlatformRequest request, QString logPrefix,
                                                         std::optional<QString> fallbackHint) const;

    // True only for the JSON boolean true under "success".
    static bool succeeded(const Json& envelope);
    static void logFailure(const QString& prefix, const std::exception& error);

private:
    AccountHttp http_;
};
