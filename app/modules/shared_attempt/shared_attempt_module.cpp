#include "app/core/module_registry.h"

namespace shared_attempt_module {

// The screen is shown by its hosts with a bundle, never by a route of its own.
void registerModule(ModuleRegistry&) {}

}  // namespace shared_attempt_module
