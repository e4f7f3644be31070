/*
 * Gets the sign-in token from the token store's memory copy, and waits for the stored one only
 * when that copy is missing or empty.
 */
#include "app/services/recents/sign_in_token.h"

#include "app/services/recents/recents_log.h"
#include "app/services/storage/secure_token_store.h"

QCoro::Task<std::optional<QString>> SignInToken::read() {
    if (auto cached = SecureTokenStore::instance().cachedSecret(QStringLiteral("token")); cached && !cached->isEmpty())
        co_return cached;
    try {
        auto task = SecureTokenStore::instance().readToken();
        std::optional<QString> stored = co_await std::move(task);
        // An empty stored token becomes no token, so callers need to test only the optional.
        if (stored && stored->isEmpty()) stored.reset();
        co_return stored;
    } catch (const std::exception& e) {
        qCDebug(lcRecents).noquote() << "[token] unavailable:" << e.what();
        co_return std::nullopt;
    }
}
