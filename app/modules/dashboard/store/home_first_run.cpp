#include "app/modules/dashboard/store/home_first_run.h"

#include "app/services/engagement/walkthrough_service.h"

AccountData HomeFirstRun::accountData() {
    AccountData data;
    data.store = QStringLiteral("home first run");
    // Every tour's seen and declined keys, whichever tours this home has shown. The theme
    // picker's own answers are declared by the onboarding module, which owns their keys.
    data.keptPreferences = {QStringLiteral("first_Time"), WalkthroughService::seenKey(QStringLiteral("*")),
                            WalkthroughService::dismissedKey(QStringLiteral("*"))};
    return data;
}
