#pragma once
#include "app/core/app_export.h"
#include <QCoroTask>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

#include "app/core/route_types.h"

class Navigator;

// A page that sends the student to sign in again in the middle of work that must not be lost
// (a sign-in that expired during a timed attempt) asks to be returned to afterwards. The sign-in
// screens then close the pages above it instead of replacing every page with the dashboard.
// One page waits at a time; the last request wins.
//
// The page is handed back only to the account it was working for (the one signed in when it
// asked, the owner its held writes are queued under). Anyone may sign in on those screens: when
// another account did, or who signed in cannot be learned, the return is dropped: every page,
// the waiting one included, makes way for that account's "home", and what the page held stays
// queued under its owner until the owner signs in again.
class APP_EXPORT SignInReturn {
public:
    // Gives the id of the account signed in now; empty when it cannot be learned.
    using AccountLookup = std::function<QCoro::Task<QString>()>;

    // Remembers `page`, which must be the top page of its navigator (the sign-in goes above it),
    // and the account signed in now. False when the page is not on top.
    static bool request(QWidget* page);
    // The page waiting to be returned to, while it is alive and on its navigator's stack.
    static QWidget* waiting();
    // After a sign-in. False (nothing done) when no page waits or it has left the stack
    // meanwhile: the caller goes where sign-ins go. True when a page waits: the way on is then
    // this class's. Once the signed-in account is known, the same account is popped back to the
    // waiting page; any other outcome replaces every page with "home". The waiting page is
    // forgotten either way.
    static bool returnToWaiting();
    // Forgets the waiting page (it gave up, or the student signed out).
    static void clear();

    // How the signed-in account is learned (tests); an empty lookup restores the default, the
    // profile the server gives for the current token.
    static void setAccountLookup(AccountLookup lookup);

private:
    struct Waiting {
        QPointer<QWidget> page;
        QPointer<Navigator> navigator;
        std::weak_ptr<PageRoute> route;
        QString ownerId;
    };
    static Waiting& slot();
    static AccountLookup& lookup();
    static bool onStack(const Waiting& w);
    static QCoro::Task<void> returnIfSameAccount(Waiting w);
};
