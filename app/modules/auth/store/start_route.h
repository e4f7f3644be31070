#pragma once
#include "app/core/app_export.h"
#include <QCoroTask>
#include <QString>
#include <functional>
#include <optional>

// Where a launch goes after the splash: the dashboard for a signed-in student (the app lock
// still decides), the demo landing on a first launch without a connection, else sign-in.
class NetworkService;

namespace start_route {

inline const QString kDashboard = QStringLiteral("dashboard");
inline const QString kDemoLanding = QStringLiteral("demolanding");
inline const QString kLogin = QStringLiteral("login");

// What the choice reads.
struct APP_EXPORT Facts {
    bool tokenStored = false;                 // a non-empty token in the secure token store
    std::optional<bool> loggedInEmail;        // "isloggedInEmail"
    std::optional<bool> signInGoogle;         // "isSignInGoogle"
    std::optional<bool> loggedInWt;           // "isLoggedInWt"
};

// Signed in: a stored token and a sign-in flag. Each of "isloggedInEmail" and "isLoggedInWt"
// takes "isSignInGoogle" only when it is absent itself. A flag without a token is a sign-in
// that was undone (or never finished), so it does not open the dashboard.
APP_EXPORT bool isSignedIn(const Facts& facts);

// The splash hold: the remote value clamped to 800…5000 ms.
APP_EXPORT int splashHoldMs(qint64 remoteMs);

// The services the choice asks; production uses the app's, tests give their own.
struct APP_EXPORT Services {
    std::function<QCoro::Task<bool>()> tokenStored;
    std::function<std::optional<bool>(const QString&)> flag;
    std::function<QCoro::Task<bool>()> offline;
    std::function<bool(bool offline)> shouldShowDemo;
    std::function<void()> stampFirstLaunch;
    static Services app();
};

// The destination route name.
APP_EXPORT QCoro::Task<QString> resolve(Services services);

// Whether `network` finds the machine offline now. Before its first measurement (it starts after
// the first frame) its status only means "not measured yet", so it measures first: an online
// first launch is not taken for an offline one.
APP_EXPORT QCoro::Task<bool> offlineNow(NetworkService& network);

}  // namespace start_route
