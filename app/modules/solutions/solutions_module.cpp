#include "app/core/module_registry.h"
#include "app/modules/solutions/solutions.h"

namespace solutions_module {

// The review screens and their routes register here as they land; the bundle is plain data.
void registerModule(ModuleRegistry&) {}

}  // namespace solutions_module
