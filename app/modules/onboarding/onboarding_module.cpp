#include "app/core/module_registry.h"
#include "app/modules/onboarding/onboarding.h"
#include "app/modules/onboarding/view/theme_component.h"
#include "app/modules/onboarding/view/theme_picker_sheet.h"
#include "app/services/storage/account_data_registry.h"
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
    // The picker's answers belong to the student who gave them: kept aside at sign-out and
    // given back at that student's next sign-in, as the home's other first-run answers are.
    AccountData themeAnswers;
    themeAnswers.store = QStringLiteral("theme picker");
    themeAnswers.keptPreferences = {QString::fromLatin1(ThemePickerSheet::kShownKey),
                                    QString::fromLatin1(ThemePickerSheet::kThemeModeKey)};
    AccountDataRegistry::declare(themeAnswers);
}

}  // namespace onboarding_module
