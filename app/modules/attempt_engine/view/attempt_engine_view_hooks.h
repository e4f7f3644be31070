#pragma once
#include "app/core/app_export.h"

class AttemptEngineServices;

namespace attempt_engine_view {

// Connects the services to what only the window can do: the storage-full notice and the
// reminder notifications.
APP_EXPORT void installHooks(AttemptEngineServices& services);

}  // namespace attempt_engine_view
