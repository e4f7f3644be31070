#pragma once
#include "app/core/app_export.h"
#include <QObject>
#include <functional>

// Empties an app-wide store when the student whose data it holds goes, so that the next student
// never sees it before the store's screens load again: at sign-out (the sign-in token is cleared)
// and when another student's id replaces the signed-in one without a sign-out in between (the
// sign-in asked for again after an expired token). A new token for the same student clears
// nothing: the attempt waiting for that sign-in carries on.
class APP_EXPORT AccountReset {
public:
    // Calls `clear` at each of those moments while `store` lives.
    static void watch(QObject* store, std::function<void()> clear);
    // For a store that only shows copies of the student's data (nothing in progress): calls
    // `clear` whenever the sign-in changes hands, at a sign-out and at every new sign-in, also
    // one that follows a sign-in the server refused (a 401) without a sign-out in between, when
    // who signs in is not known yet and may be another student. What it shows is loaded again.
    static void followSignIn(QObject* store, std::function<void()> clear);
};
