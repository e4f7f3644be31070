#pragma once
// What other modules may use of sign-in: the sign-in store, which also holds the server's app
// settings (support e-mail and phone) that the about screen shows.
#include "app/modules/auth/store/login_store.h"
