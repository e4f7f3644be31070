#include "app/core/module_registry.h"
#include "app/modules/onboarding/store/kept_choices.h"
#include "app/modules/onboarding/onboarding.h"
#include "app/modules/onboarding/view/theme_component.h"
#include "app/modules/onboarding/view/theme_picker_sheet.h"
#include "app/widgets/kit_host.h"

namespace onboarding {

QCoro::Task<void> showThemePickerIfFirstLaunch(QWidget* context) { return ThemePickerSheet::showIfFirstLaunch(context); }

QCoro::Task<void> showThemeDialog(QWidget* context) {
    auto dialog = kit_host::showDialog(context, new ThemeComponent, true);
    co_await std::move(dialog);
}

}  // namespace onboarding

namespace onboarding_module {

void registerModule(ModuleRegistry& registry) {
    // A theme the student only tried in the picker last time is put back before the root runs.
    registry.startup().restoreEphemeralTheme = [] { return ThemePickerSheet::restoreEphemeralIfNeeded(); };
    KeptChoices::declare();
}

}  // namespace onboarding_module
