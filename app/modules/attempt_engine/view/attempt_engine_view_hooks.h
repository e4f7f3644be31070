#pragma once

class AttemptEngineServices;

namespace attempt_engine_view {

// Connects the services to what only the window can do: the storage-full notice and the
// reminder notifications.
void installHooks(AttemptEngineServices& services);

}  // namespace attempt_engine_view
