/*
 * Checks the app PIN against a salted hash and keeps the run of failures and the lock-out end in
 * the secret store. verify first honours a running lock-out, then compares hashes; a match clears
 * the failures, while a mismatch goes through failure, which counts it and picks between tries
 * left, a new lock-out and a wipe. No counter is held in memory, so each call works from what the
 * store says.
 */
#include "app/services/app_lock/pin_lock_service.h"

#include <QCryptographicHash>

#include "app/helpers/clock.h"
#include "app/services/app_lock/app_lock_log.h"
#include "app/services/storage/secure_storage.h"

namespace {
// Existing installations hold their PIN under these keys, so renaming one would lose sight of the
// stored value.
const QString kHash = QStringLiteral("app_pin_hash");
const QString kSalt = QStringLiteral("app_pin_salt");
const QString kFails = QStringLiteral("app_pin_fails");
const QString kLockUntil = QStringLiteral("app_pin_lock_until");
}  // namespace

SecretStore SecretStore::credentialStore() {
    return SecretStore{[](QString key) { return SecureStorage::read(std::move(key)); },
                       [](QString key, QString value) { return SecureStorage::write(std::move(key), std::move(value)); },
                       [](QString key) { return SecureStorage::remove(std::move(key)); }};
}

PinLockService::PinLockService(SecretStore store, QObject* parent) : QObject(parent), store_(std::move(store)) {}

QString PinLockService::hash(const QString& pin, const QString& salt) {
    // Salt "ab" and PIN "1234" hash the text "ab:1234". Changing the order, separator or encoding
    // would stop stored hashes from matching.
    return QString::fromLatin1(QCryptographicHash::hash((salt + QLatin1Char(':') + pin).toUtf8(), QCryptographicHash::Sha256).toHex());
}

QCoro::Task<bool> PinLockService::isSet() {
    auto read = store_.read(kHash);
    const std::optional<QString> h = co_await std::move(read);
    // Only the hash decides whether a PIN is set; a missing salt shows up later, in verify.
    co_return h && !h->isEmpty();
}

QCoro::Task<void> PinLockService::clear() {
    // The hash goes first: should a later removal throw, isSet already answers false.
    auto a = store_.remove(kHash);
    co_await std::move(a);
    auto b = store_.remove(kSalt);
    co_await std::move(b);
    auto c = resetFails();
    co_await std::move(c);
}

QCoro::Task<int> PinLockService::bumpFails() {
    auto read = store_.read(kFails);
    const std::optional<QString> stored = co_await std::move(read);
    bool ok = false;
    int n = stored.value_or(QStringLiteral("0")).toInt(&ok);
    // A missing or unreadable count starts from 0, so this failure becomes number 1; a stored "4"
    // becomes 5.
    if (!ok) n = 0;
    ++n;
    auto write = store_.write(kFails, QString::number(n));
    co_await std::move(write);
    co_return n;
}

QCoro::Task<void> PinLockService::resetFails() {
    auto a = store_.remove(kFails);
    co_await std::move(a);
    auto b = store_.remove(kLockUntil);
    co_await std::move(b);
}

QCoro::Task<std::optional<QDateTime>> PinLockService::readLockUntil() {
    auto read = store_.read(kLockUntil);
    const std::optional<QString> stored = co_await std::move(read);
    if (!stored) co_return std::nullopt;
    QDateTime until = QDateTime::fromString(*stored, Qt::ISODateWithMs);
    // Text that fits neither date form is treated as no lock-out.
    if (!until.isValid()) until = QDateTime::fromString(*stored, Qt::ISODate);
    co_return until.isValid() ? std::optional<QDateTime>(until) : std::nullopt;
}

QCoro::Task<QVariantMap> PinLockService::failure(bool unavailable) {
    // The new count is stored before the outcome is chosen, so closing the program after a wrong
    // PIN does not give the try back.
    auto bump = bumpFails();
    const int n = co_await std::move(bump);
    QVariantMap result{{"valid", false}};
    if (unavailable) result.insert(QStringLiteral("error"), QStringLiteral("pin_unavailable"));
    // Tested before the lock-out, since 10 also passes kLockAfter. clear removes the count too, so
    // a PIN set later starts from zero.
    if (n >= kWipeAfter) {
        auto wipe = clear();
        co_await std::move(wipe);
        result.insert(QStringLiteral("requiresLogin"), true);
        co_return result;
    }
    if (n < kLockAfter) {
        result.insert(QStringLiteral("lockedSeconds"), 0);
        // After the second failure 5 - 2 = 3 tries remain.
        result.insert(QStringLiteral("remaining"), kLockAfter - n);
        co_return result;
    }
    // Reached with counts 5 to 9. The end of a lock-out leaves the count alone, so a wrong PIN
    // after the first one makes it 6 and lands here again.
    const QDateTime until = Clock::now().addSecs(kLockSeconds);
    auto write = store_.write(kLockUntil, until.toString(Qt::ISODateWithMs));
    co_await std::move(write);
    result.insert(QStringLiteral("lockedSeconds"), kLockSeconds);
    co_return result;
}

QCoro::Task<QVariantMap> PinLockService::verify(QString pin) {
    try {
        auto lockRead = readLockUntil();
        const std::optional<QDateTime> until = co_await std::move(lockRead);
        const QDateTime now = Clock::now();
        // During a lock-out the entered PIN is neither compared nor counted, so even the right one
        // is refused. The remaining time is cut to whole seconds: 90,500 ms gives 90.
        if (until && *until > now)
            co_return QVariantMap{{"valid", false}, {"lockedSeconds", int(now.msecsTo(*until) / 1000)}};
        auto saltRead = store_.read(kSalt);
        const std::optional<QString> salt = co_await std::move(saltRead);
        auto hashRead = store_.read(kHash);
        const std::optional<QString> stored = co_await std::move(hashRead);
        if (!salt || !stored) {
            qCWarning(lcAppLock) << "PIN check impossible: salt or hash missing";
            // Counted like a wrong PIN, so repeated tries without a salt or hash also reach the
            // lock-out and finally the wipe, which asks for a new sign-in.
            auto fail = failure(true);
            co_return co_await std::move(fail);
        }
        if (hash(pin, *salt) == *stored) {
            // Clearing the count before reporting success makes the next wrong PIN number 1 of a
            // new run.
            auto reset = resetFails();
            co_await std::move(reset);
            co_return QVariantMap{{"valid", true}};
        }
        auto fail = failure(false);
        co_return co_await std::move(fail);
    } catch (const std::exception& e) {
        // The store could not be read or written: reported, never retried silently.
        qCWarning(lcAppLock).noquote() << "PIN check failed: " + QString::fromUtf8(e.what());
        co_return QVariantMap{{"valid", false}, {"lockedSeconds", 0}, {"error", "pin_unavailable"}};
    }
}
