#pragma once
// What other modules may use of sign-in: the sign-in store, which also holds the server's app
// settings (support e-mail and phone) that the about screen shows.
#include "app/modules/auth/store/login_store.h"
// The sign-up lists (streams and exams) and the app-lock PIN pad, which the settings pages use.
#include "app/modules/auth/store/signup_store.h"
#include "app/modules/auth/view/pin_entry_screen.h"
