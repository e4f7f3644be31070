#include "app/core/module_registry.h"
#include "app/modules/solutions/solutions.h"
#include "app/services/storage/preferences.h"

namespace solutions_module {

void registerModule(ModuleRegistry& registry) {
    // The explanation a student chose is the one every later review opens with.
    registry.addStore<ExplanationPref>(QStringLiteral("ExplanationPref"), [](AppScope&) {
        auto* pref = new ExplanationPref(Preferences::instance());
        pref->load();
        return pref;
    });
}

}  // namespace solutions_module
