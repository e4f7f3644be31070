/*
 * Chooses the launch route by putting a set of replaceable service functions to work. The stored
 * token and three preference flags are gathered into one record, and that record alone decides
 * whether the dashboard opens. Only when it doesn't does the code ask about the network, since the
 * demo choice depends on that answer.
 */
#include "app/modules/auth/store/start_route.h"

#include <QPointer>
#include <algorithm>

#include "app/core/network/network_service.h"
#include "app/services/engagement/demo_mode_service.h"
#include "app/services/storage/preferences.h"
#include "app/services/storage/secure_token_store.h"

namespace start_route {

bool isSignedIn(const Facts& facts) {
    if (!facts.tokenStored) return false;
    // An explicit false beats the Google flag. With loggedInEmail false, signInGoogle true and
    // loggedInWt absent, email is false but wt falls back to true, so the result is true.
    const bool email = facts.loggedInEmail.value_or(facts.signInGoogle.value_or(false));
    const bool wt = facts.loggedInWt.value_or(facts.signInGoogle.value_or(false));
    return email || wt;
}

// Clamping happens in 64 bits before the cast, so a huge remote value becomes 5000 instead of
// overflowing int.
int splashHoldMs(qint64 remoteMs) { return int(std::clamp<qint64>(remoteMs, 800, 5000)); }

Services Services::app() {
    Services s;
    s.tokenStored = []() -> QCoro::Task<bool> {
        auto read = SecureTokenStore::instance().readToken();
        const std::optional<QString> token = co_await std::move(read);
        // A token of nothing but whitespace counts as no token.
        co_return token && !token->trimmed().isEmpty();
    };
    s.flag = [](const QString& key) { return Preferences::instance().getBool(key); };
    s.offline = [] { return offlineNow(NetworkService::instance()); };
    s.shouldShowDemo = [](bool offline) { return DemoModeService::instance().shouldShowDemo(offline); };
    s.stampFirstLaunch = [] { DemoModeService::instance().stampFirstLaunchIfNeeded(); };
    return s;
}

QCoro::Task<bool> offlineNow(NetworkService& network) {
    // An epoch time of zero marks a service that has not measured yet.
    if (network.lastMeasuredAt().toMSecsSinceEpoch() == 0) {
        QPointer<NetworkService> alive(&network);
        auto measure = network.recheck();
        co_await std::move(measure);
        // The service may be destroyed during the await; the answer is then offline, without
        // touching it.
        if (!alive) co_return true;
    }
    co_return network.status() == ConnectionStatus::offline;
}

QCoro::Task<QString> resolve(Services services) {
    Facts facts;
    try {
        auto read = services.tokenStored();
        facts.tokenStored = co_await std::move(read);
    } catch (...) {
        facts.tokenStored = false;  // an unreadable credential store is no sign-in
    }
    facts.loggedInEmail = services.flag(QStringLiteral("isloggedInEmail"));
    facts.signInGoogle = services.flag(QStringLiteral("isSignInGoogle"));
    facts.loggedInWt = services.flag(QStringLiteral("isLoggedInWt"));
    if (isSignedIn(facts)) co_return kDashboard;
    auto measure = services.offline();
    const bool offline = co_await std::move(measure);
    // Asked before the stamp below, so the answer reflects the state before this launch is
    // recorded.
    const bool showDemo = services.shouldShowDemo(offline);
    services.stampFirstLaunch();
    co_return showDemo ? kDemoLanding : kLogin;
}

}  // namespace start_route
