/*
 * Asks the local-authentication plug-in over a method channel and reads the student's switch from
 * the secret store. shouldGate joins the availability check and the switch into one answer, and
 * authenticate shows the prompt itself. Exceptions from the channel or the store end as false
 * here, so callers see a plain yes or no.
 */
#include "app/services/app_lock/biometric_auth_service.h"

#include <QVariantMap>

#include "app/services/app_lock/app_lock_log.h"
#include "engine/channel_names.h"
#include "engine/method_channel.h"

BiometricAuthService::BiometricAuthService(SecretStore store, engine::Messenger* messenger, QObject* parent)
    : QObject(parent), store_(std::move(store)), messenger_(messenger) {}

QCoro::Task<bool> BiometricAuthService::isAvailable() {
    try {
        const engine::MethodChannel ch(QString::fromLatin1(engine::channels::kLocalAuth), messenger_);
        auto supported = ch.invoke(QStringLiteral("isDeviceSupported"));
        // Three questions in a row, each able to end the check: device support, whether biometrics
        // can be checked, and last whether the list of available kinds has an entry. A reply that
        // does not convert to true counts as no.
        if (!(co_await std::move(supported)).toBool()) co_return false;
        auto can = ch.invoke(QStringLiteral("canCheckBiometrics"));
        if (!(co_await std::move(can)).toBool()) co_return false;
        auto kinds = ch.invoke(QStringLiteral("getAvailableBiometrics"));
        co_return !(co_await std::move(kinds)).toList().isEmpty();
    } catch (const std::exception&) {
        co_return false;
    }
}

QCoro::Task<bool> BiometricAuthService::isEnabled() {
    try {
        auto read = store_.read(QStringLiteral("biometric_enabled"));
        const std::optional<QString> v = co_await std::move(read);
        // An empty optional never equals a string, so a switch that was never stored reads as off,
        // as does a stored value other than exactly "true".
        co_return v == QStringLiteral("true");
    } catch (const std::exception&) {
        co_return false;
    }
}

QCoro::Task<bool> BiometricAuthService::shouldGate() {
    auto available = isAvailable();
    // Availability comes first: on a machine without usable biometrics the stored switch is not
    // even read, and a switch left on there cannot demand a prompt.
    if (!co_await std::move(available)) co_return false;
    auto enabled = isEnabled();
    co_return co_await std::move(enabled);
}

QCoro::Task<bool> BiometricAuthService::authenticate() {
    try {
        const engine::MethodChannel ch(QString::fromLatin1(engine::channels::kLocalAuth), messenger_);
        // biometricOnly keeps the system from offering its own passcode instead, so falling back
        // to the app PIN stays with the caller.
        auto prompt = ch.invoke(QStringLiteral("authenticate"), QVariantMap{{"localizedReason", "Unlock Morventa"},
                                                                            {"useErrorDialogs", false},
                                                                            {"stickyAuth", true},
                                                                            {"sensitiveTransaction", true},
                                                                            {"biometricOnly", true}});
        co_return (co_await std::move(prompt)).toBool();
    } catch (const std::exception& e) {
        qCDebug(lcAppLock).noquote() << "biometric prompt failed: " + QString::fromUtf8(e.what());
        co_return false;
    }
}
