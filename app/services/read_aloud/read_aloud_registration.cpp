#include "app/core/module_registry.h"
#include "app/services/read_aloud/explanation_tts_service.h"

namespace read_aloud_registration {

// One reader for the app: the speech engine is the process's, and a second reader would stop
// or talk over the first.
void registerModule(ModuleRegistry& registry) {
    registry.addStore<ExplanationTtsService>(QStringLiteral("ExplanationTtsService"),
                                             [](AppScope&) { return new ExplanationTtsService(); });
}

}  // namespace read_aloud_registration
