#include "app/core/module_registry.h"
#include "app/shell/update_gate.h"

namespace update_gate_registration {

// The update gate's strips go into every gate slot the root builds, and remote configuration
// starts being read with the program.
void registerModule(ModuleRegistry&) { installUpdateGate(); }

}  // namespace update_gate_registration
