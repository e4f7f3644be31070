#include "app/modules/dashboard/store/home_first_run.h"

#include "app/modules/onboarding/view/theme_picker_sheet.h"
#include "app/services/engagement/walkthrough_service.h"

AccountData HomeFirstRun::accountData() {
    AccountData data;
    data.store = QStringLiteral("home first run");
    // Every tour's seen and declined keys, whichever tours this home has shown.
    data.keptPreferences = {QStringLiteral("first_Time"), QString::fromLatin1(ThemePickerSheet::kShownKey),
                            QString::fromLatin1(ThemePickerSheet::kThemeModeKey), WalkthroughService::seenKey(QStringLiteral("*")),
                            WalkthroughService::dismissedKey(QStringLiteral("*"))};
    return data;
}
