#include "app/core/module_registry.h"
#include "app/modules/challenges/challenges.h"

namespace challenges_module {

void registerModule(ModuleRegistry&) {}

}  // namespace challenges_module
