#pragma once
#include "app/core/app_export.h"
#include <QCoroTask>
#include <QString>
#include <functional>

// What happens once the server accepts a code and hands out a token, the same after every
// sign-in and registration: the token into the secure token store (awaited: the push connection
// finds the user in it), the cache warm-up and the signed-in flag, the code screen's own socket
// connection (a sign-in code screen's only), the push connection, the student's confirmation,
// the dashboard in place of the whole stack, and then a deep link that arrived before the
// sign-in.
struct APP_EXPORT SignInCompletion {
    std::function<QCoro::Task<void>(QString token)> writeToken;
    std::function<void()> startWarmUp;
    std::function<void()> markSignedIn;
    std::function<void()> connectOwnSocket;
    std::function<void()> connectPush;
    std::function<void()> confirm;
    std::function<void()> openHome;
    std::function<void()> drainPendingLink;

    // The token store, warm-up, flag, push connection and link queue of the app; the
    // confirmation and the navigation are the screen's.
    static SignInCompletion app(std::function<void()> confirm, std::function<void()> openHome);

    // Runs the steps in order. Every step after the token write runs even when one before it
    // fails (the student is signed in either way).
    QCoro::Task<void> run(QString token) const;
};
