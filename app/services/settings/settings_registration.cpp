#include "app/core/module_registry.h"
#include "app/services/settings/exam_font_scale.h"
#include "app/services/settings/solution_font_scale_pref.h"
#include "app/services/settings/stem_formatting_service.h"
#include "app/services/storage/preferences.h"

namespace settings_registration {

namespace {

// Each reading preference is read back from the stored file when its store is first looked up,
// so the size and formatting a student chose are the ones the next exam or review opens with.
template <typename T>
void addLoadedPreference(ModuleRegistry& registry, const QString& name) {
    registry.addStore<T>(name, [](AppScope&) {
        auto* store = new T(Preferences::instance());
        store->load();
        return store;
    });
}

}  // namespace

void registerModule(ModuleRegistry& registry) {
    addLoadedPreference<ExamFontScale>(registry, QStringLiteral("ExamFontScale"));
    addLoadedPreference<SolutionFontScalePref>(registry, QStringLiteral("SolutionFontScalePref"));
    addLoadedPreference<StemFormattingService>(registry, QStringLiteral("StemFormattingService"));
}

}  // namespace settings_registration
