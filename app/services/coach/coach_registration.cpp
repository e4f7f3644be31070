#include "app/core/module_registry.h"
#include "app/services/coach/brain_service.h"
#include "app/services/coach/learning_techniques_service.h"

namespace coach_registration {

// The coach clients keep no replies; the completion check's memory of task statuses is dropped
// by the service itself when the student signs out.
void registerModule(ModuleRegistry& registry) {
    registry.addStore<BrainService>(QStringLiteral("BrainService"), [](AppScope&) { return new BrainService(); });
    registry.addStore<LearningTechniquesService>(QStringLiteral("LearningTechniquesService"),
                                                 [](AppScope&) { return new LearningTechniquesService(); });
}

}  // namespace coach_registration
