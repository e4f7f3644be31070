#include "app/services/cache/account_reset.h"

#include <memory>

#include "app/services/cache/account_http.h"
#include "app/services/storage/preferences.h"
#include "app/services/storage/secure_token_store.h"

namespace {
const QString kUserIdKey = QStringLiteral("user_id");

QString signedInId() { return Preferences::instance().getString(kUserIdKey).value_or(QString()); }
}  // namespace

void AccountReset::watch(QObject* store, std::function<void()> clear) {
    // The id of the student the store may hold data for; empty after a sign-out, so that the
    // next student's first id is a start, not a change.
    auto holder = std::make_shared<QString>(signedInId());
    QObject::connect(&SecureTokenStore::instance(), &SecureTokenStore::tokenChanged, store, [clear, holder] {
        if (!AccountHttp().account().isEmpty()) return;
        holder->clear();
        clear();
    });
    QObject::connect(&Preferences::instance(), &Preferences::changed, store, [clear, holder](const QString& key) {
        if (key != kUserIdKey) return;
        const QString id = signedInId();
        const bool another = !id.isEmpty() && !holder->isEmpty() && id != *holder;
        if (!id.isEmpty()) *holder = id;
        if (another) clear();
    });
}

void AccountReset::followSignIn(QObject* store, std::function<void()> clear) {
    // The sign-in the store's copies were loaded for (a tag of its token; empty: none).
    auto holder = std::make_shared<QString>(AccountHttp().account());
    QObject::connect(&SecureTokenStore::instance(), &SecureTokenStore::tokenChanged, store, [clear, holder] {
        const QString now = AccountHttp().account();
        if (now == *holder) return;
        *holder = now;
        clear();
    });
}
