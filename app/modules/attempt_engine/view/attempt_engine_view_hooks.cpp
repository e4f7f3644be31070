#include "app/modules/attempt_engine/view/attempt_engine_view_hooks.h"

#include "app/modules/attempt_engine/store/attempt_engine_services.h"

namespace attempt_engine_view {

void installHooks(AttemptEngineServices& services) { Q_UNUSED(services); }

}  // namespace attempt_engine_view
