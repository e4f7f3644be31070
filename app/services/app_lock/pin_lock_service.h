#pragma once
#include "app/core/app_export.h"
#include <QCoroTask>
#include <QDateTime>
#include <QObject>
#include <QVariantMap>
#include <functional>
#include <optional>

// The secure-storage calls the lock services use (the credential store unless a test gives
// others). Each may throw.
struct APP_EXPORT SecretStore {
    std::function<QCoro::Task<std::optional<QString>>(QString)> read;
    std::function<QCoro::Task<void>(QString, QString)> write;
    std::function<QCoro::Task<void>(QString)> remove;
    // The credential store of the secure-storage plug-in.
    static SecretStore credentialStore();
};

// The app PIN: a salted SHA-256 of the PIN, the run of failed tries and the end of a lock-out,
// all in secure storage so that a lock-out survives closing the program. The fifth wrong PIN in
// a row locks the pad for five minutes, every further one after a lock-out locks it again, and
// the tenth wipes the PIN (the student signs in again).
class APP_EXPORT PinLockService : public QObject {
    Q_OBJECT
public:
    static constexpr int kLockAfter = 5;
    static constexpr int kWipeAfter = 10;
    static constexpr int kLockSeconds = 300;

    explicit PinLockService(SecretStore store = SecretStore::credentialStore(), QObject* parent = nullptr);

    // {"valid"} and, on failure, "lockedSeconds", "remaining" (after fewer than five failures)
    // or "requiresLogin" (wiped). A PIN that cannot be checked (salt or hash missing or
    // unreadable) also carries "error": "pin_unavailable" and counts as a failure when it can be
    // counted, so the pad never loops silently.
    QCoro::Task<QVariantMap> verify(QString pin);
    QCoro::Task<bool> isSet();
    // Deletes the PIN, its salt, the failure count and the lock-out.
    QCoro::Task<void> clear();

    // SHA-256 of "<salt>:<pin>" in lower-case hex.
    static QString hash(const QString& pin, const QString& salt);

private:
    QCoro::Task<int> bumpFails();
    QCoro::Task<void> resetFails();
    QCoro::Task<std::optional<QDateTime>> readLockUntil();
    QCoro::Task<QVariantMap> failure(bool unavailable);

    SecretStore store_;
};
