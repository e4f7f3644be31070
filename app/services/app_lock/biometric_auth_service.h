#pragma once
#include "app/core/app_export.h"
#include <QCoroTask>
#include <QObject>

#include "app/services/app_lock/pin_lock_service.h"

namespace engine { class Messenger; }

// Biometric unlock through the local-authentication plug-in: whether the machine can check a
// biometric at all, whether the student switched it on ("biometric_enabled" = "true" in secure
// storage) and one prompt. Every failure of the plug-in answers false.
class APP_EXPORT BiometricAuthService : public QObject {
    Q_OBJECT
public:
    explicit BiometricAuthService(SecretStore store = SecretStore::credentialStore(), engine::Messenger* messenger = nullptr,
                                  QObject* parent = nullptr);

    QCoro::Task<bool> isAvailable();
    QCoro::Task<bool> isEnabled();
    // Available, and only then, switched on.
    QCoro::Task<bool> shouldGate();
    // One biometric-only prompt ("Unlock Morventa").
    QCoro::Task<bool> authenticate();

private:
    SecretStore store_;
    engine::Messenger* messenger_;
};
