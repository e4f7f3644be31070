#include "app/services/storage/secure_token_store.h"

#include "app/services/storage/preferences.h"
#include "app/services/storage/secure_storage.h"
#include "app/services/storage/storage_log.h"

namespace {
constexpr auto kSecureToken = "auth.token";
constexpr auto kSecureRefresh = "auth.refresh_token";
constexpr auto kSecureUserId = "auth.user_id";
constexpr auto kPrefToken = "token";
constexpr auto kPrefRefresh = "refresh_token";
constexpr auto kPrefUserId = "user_id";
constexpr auto kMigratedFlag = "auth.migrated_to_secure_v1";

QString l1SecureTokenStore(const char* s) { return QString::fromLatin1(s); }

QString secureKeyFor(const QString& prefKey) {
    return prefKey == QLatin1String(kPrefToken) ? l1SecureTokenStore(kSecureToken) : l1SecureTokenStore(kSecureRefresh);
}

// A detached background write or delete of a credential entry; failures are logged only.
QCoro::Task<void> backgroundSecureWrite(QString key, std::optional<QString> value) {
    try {
        if (value) {
            auto task = SecureStorage::write(key, *value);
            co_await std::move(task);
        } else {
            auto task = SecureStorage::remove(key);
            co_await std::move(task);
        }
    } catch (const std::exception& e) {
        qCDebug(lcStorage).noquote() << "[SecureTokenStore] secure storage update failed for" << key << ":" << e.what();
    }
}
}  // namespace

SecureTokenStore& SecureTokenStore::instance() {
    static SecureTokenStore* store = new SecureTokenStore();
    return *store;
}

std::optional<QString> SecureTokenStore::cachedSecret(const QString& preferenceKey) const {
    const std::optional<QString>& memory = preferenceKey == QLatin1String(kPrefToken) ? token_ : refreshToken_;
    if (memory) return memory;
    // Until it has moved into the credential store, a value an earlier version left in the
    // preferences file still signs the user in.
    return Preferences::instance().legacySecret(preferenceKey);
}

void SecureTokenStore::setMemory(const QString& prefKey, std::optional<QString> value) {
    const bool isToken = prefKey == QLatin1String(kPrefToken);
    std::optional<QString>& memory = isToken ? token_ : refreshToken_;
    if (memory == value) return;
    memory = std::move(value);
    if (isToken) emit tokenChanged();
}

void SecureTokenStore::setSecretPreference(const QString& preferenceKey, const QString& value) {
    setMemory(preferenceKey, value);
    backgroundSecureWrite(secureKeyFor(preferenceKey), value);
}

void SecureTokenStore::removeSecretPreference(const QString& preferenceKey) {
    setMemory(preferenceKey, std::nullopt);
    Preferences::instance().dropLegacySecret(preferenceKey);
    backgroundSecureWrite(secureKeyFor(preferenceKey), std::nullopt);
}

void SecureTokenStore::resetForTesting() {
    token_.reset();
    refreshToken_.reset();
}

QCoro::Task<std::optional<QString>> SecureTokenStore::readWithCopyForward(QString secureKey, QString prefKey) {
    const bool secret = Preferences::isSecretKey(prefKey);
    std::optional<QString> stored;
    bool secureOk = true;
    try {
        auto task = SecureStorage::read(secureKey);
        stored = co_await std::move(task);
    } catch (const std::exception& e) {
        secureOk = false;
        qCDebug(lcStorage).noquote() << "[SecureTokenStore] read failed for" << secureKey << ":" << e.what();
    }
    // The memory copy is the newest value this process wrote (its credential-store write may
    // still be under way or may have failed): it wins, and a credential entry that differs
    // takes it over.
    const std::optional<QString> memory = !secret ? std::nullopt : prefKey == QLatin1String(kPrefToken) ? token_ : refreshToken_;
    if (memory && !memory->isEmpty()) {
        if (secureOk && stored != memory) {
            try {
                auto task = SecureStorage::write(secureKey, *memory);
                co_await std::move(task);
            } catch (const std::exception& e) {
                qCDebug(lcStorage).noquote() << "[SecureTokenStore] copy into secure storage failed for" << secureKey << ":" << e.what();
            }
        }
        co_return memory;
    }
    if (secureOk && stored && !stored->isEmpty()) {
        if (secret && !cachedSecret(prefKey)) setMemory(prefKey, stored);
        co_return stored;
    }
    const std::optional<QString> pref = secret ? cachedSecret(prefKey) : Preferences::instance().getString(prefKey);
    if (!secureOk || !pref || pref->isEmpty()) co_return pref;
    try {
        auto task = SecureStorage::write(secureKey, *pref);
        co_await std::move(task);
    } catch (const std::exception& e) {
        qCDebug(lcStorage).noquote() << "[SecureTokenStore] copy into secure storage failed for" << secureKey << ":" << e.what();
        co_return pref;
    }
    if (secret) {
        // Moved: the clear-text copy an earlier version left in the file goes away; memory
        // keeps answering the synchronous readers.
        setMemory(prefKey, pref);
        Preferences::instance().dropLegacySecret(prefKey);
    }
    co_return pref;
}

QCoro::Task<std::optional<QString>> SecureTokenStore::readToken() {
    auto task = readWithCopyForward(l1SecureTokenStore(kSecureToken), l1SecureTokenStore(kPrefToken));
    co_return co_await std::move(task);
}

QCoro::Task<std::optional<QString>> SecureTokenStore::readRefreshToken() {
    auto task = readWithCopyForward(l1SecureTokenStore(kSecureRefresh), l1SecureTokenStore(kPrefRefresh));
    co_return co_await std::move(task);
}

QCoro::Task<std::optional<QString>> SecureTokenStore::readUserId() {
    auto task = readWithCopyForward(l1SecureTokenStore(kSecureUserId), l1SecureTokenStore(kPrefUserId));
    co_return co_await std::move(task);
}

QCoro::Task<void> SecureTokenStore::writeSecure(QString secureKey, QString value) {
    try {
        auto task = SecureStorage::write(secureKey, value);
        co_await std::move(task);
    } catch (const std::exception& e) {
        qCDebug(lcStorage).noquote() << "[SecureTokenStore] write failed for" << secureKey << ":" << e.what();
    }
}

QCoro::Task<void> SecureTokenStore::writeToken(QString token) {
    setMemory(l1SecureTokenStore(kPrefToken), token);
    Preferences::instance().dropLegacySecret(l1SecureTokenStore(kPrefToken));
    auto task = writeSecure(l1SecureTokenStore(kSecureToken), token);
    co_await std::move(task);
}

QCoro::Task<void> SecureTokenStore::writeRefreshToken(QString token) {
    setMemory(l1SecureTokenStore(kPrefRefresh), token);
    Preferences::instance().dropLegacySecret(l1SecureTokenStore(kPrefRefresh));
    auto task = writeSecure(l1SecureTokenStore(kSecureRefresh), token);
    co_await std::move(task);
}

QCoro::Task<void> SecureTokenStore::clearAll() {
    setMemory(l1SecureTokenStore(kPrefToken), std::nullopt);
    Preferences::instance().dropLegacySecret(l1SecureTokenStore(kPrefToken));
    if (!Preferences::instance().remove(l1SecureTokenStore(kPrefUserId)))
        throw std::runtime_error("could not remove the preference user_id");
    setMemory(l1SecureTokenStore(kPrefRefresh), std::nullopt);
    Preferences::instance().dropLegacySecret(l1SecureTokenStore(kPrefRefresh));
    try {
        for (const char* key : {kSecureToken, kSecureUserId, kSecureRefresh}) {
            auto task = SecureStorage::remove(l1SecureTokenStore(key));
            co_await std::move(task);
        }
    } catch (const std::exception& e) {
        qCDebug(lcStorage).noquote() << "[SecureTokenStore] clearAll: secure delete failed:" << e.what();
    }
}

QCoro::Task<void> SecureTokenStore::migrateLegacyTokensIfNeeded() {
    try {
        Preferences& prefs = Preferences::instance();
        // Earlier versions wrote the token into the file on every sign-in, so a set flag does
        // not prove the file is clean: a secret still in the file is always moved.
        const bool secretLeft = prefs.legacySecret(l1SecureTokenStore(kPrefToken)) || prefs.legacySecret(l1SecureTokenStore(kPrefRefresh));
        if (prefs.getBool(l1SecureTokenStore(kMigratedFlag)).value_or(false) && !secretLeft) co_return;
        auto token = readToken();
        co_await std::move(token);
        auto userId = readUserId();
        co_await std::move(userId);
        auto refresh = readRefreshToken();
        co_await std::move(refresh);
        const bool moved = !prefs.legacySecret(l1SecureTokenStore(kPrefToken)) && !prefs.legacySecret(l1SecureTokenStore(kPrefRefresh));
        if (moved) prefs.setBool(l1SecureTokenStore(kMigratedFlag), true);
    } catch (const std::exception& e) {
        qCDebug(lcStorage).noquote() << "[SecureTokenStore] migration failed:" << e.what();
    }
}

QCoro::Task<void> SecureTokenStore::load() {
    for (const char* prefKey : {kPrefToken, kPrefRefresh}) {
        try {
            auto task = SecureStorage::read(secureKeyFor(l1SecureTokenStore(prefKey)));
            const std::optional<QString> stored = co_await std::move(task);
            if (stored && !stored->isEmpty() && !token_ && prefKey == QLatin1String(kPrefToken))
                setMemory(l1SecureTokenStore(prefKey), stored);
            else if (stored && !stored->isEmpty() && !refreshToken_ && prefKey == QLatin1String(kPrefRefresh))
                setMemory(l1SecureTokenStore(prefKey), stored);
        } catch (const std::exception& e) {
            qCDebug(lcStorage).noquote() << "[SecureTokenStore] load failed:" << e.what();
        }
    }
}
