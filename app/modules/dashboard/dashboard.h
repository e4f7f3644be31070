#pragma once
// What other modules may use of the dashboard: the home store (profile, watch history,
// notifications, search, blogs). The dashboard itself is reached by the route names "home" and
// "dashboard".
#include "app/modules/dashboard/store/home_store.h"
