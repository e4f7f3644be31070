#include "app/core/module_registry.h"
#include "app/modules/onboarding/onboarding.h"
#include "app/modules/onboarding/view/theme_picker_sheet.h"

namespace onboarding {

QCoro::Task<void> showThemePickerIfFirstLaunch(QWidget* context) { return ThemePickerSheet::showIfFirstLaunch(context); }

}  // namespace onboarding

namespace onboarding_module {

void registerModule(ModuleRegistry& registry) {
    // A theme the student only tried in the picker last time is put back before the root runs.
    registry.startup().restoreEphemeralTheme = [] { return ThemePickerSheet::restoreEphemeralIfNeeded(); };
}

}  // namespace onboarding_module
