#pragma once
#include <QPointer>
#include <QWidget>
#include <memory>

#include "app/core/route_types.h"

class Navigator;

// A page that sends the student to sign in again in the middle of work that must not be lost
// (a sign-in that expired during a timed attempt) asks to be returned to afterwards. The sign-in
// screens then close the pages above it instead of replacing every page with the dashboard.
// One page waits at a time; the last request wins.
class SignInReturn {
public:
    // Remembers `page`, which must be the top page of its navigator (the sign-in goes above it).
    // False when it is not.
    static bool request(QWidget* page);
    // The page waiting to be returned to, while it is alive and on its navigator's stack.
    static QWidget* waiting();
    // After a sign-in: pops the navigator back to the waiting page and forgets it. False
    // (nothing done) when no page waits or it has left the stack meanwhile.
    static bool returnToWaiting();
    // Forgets the waiting page (it gave up, or the student signed out).
    static void clear();

private:
    struct Waiting {
        QPointer<QWidget> page;
        QPointer<Navigator> navigator;
        std::weak_ptr<PageRoute> route;
    };
    static Waiting& slot();
    static bool onStack(const Waiting& w);
};
