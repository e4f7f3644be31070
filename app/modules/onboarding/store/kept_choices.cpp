/*
 * Builds the AccountData record of first-run, theme and tour preferences that should outlast a
 * sign-out, and registers it through declare().
 */
#include "app/modules/onboarding/store/kept_choices.h"

#include "app/modules/onboarding/store/first_run_keys.h"
#include "app/services/engagement/walkthrough_service.h"

AccountData KeptChoices::accountData() {
    AccountData data;
    data.store = QStringLiteral("first-run choices");
    // Tours are a family of keys, one per tour: the "*" names each of them.
    data.keptPreferences = {QStringLiteral("first_Time"), QString::fromLatin1(first_run_keys::kThemePickerShown),
                            QString::fromLatin1(first_run_keys::kThemeMode), WalkthroughService::seenKey(QStringLiteral("*")),
                            WalkthroughService::dismissedKey(QStringLiteral("*")), WalkthroughService::notNowKey(QStringLiteral("*")),
                            QString::fromLatin1(WalkthroughService::kRunKey)};
    return data;
}

void KeptChoices::declare() { AccountDataRegistry::declare(accountData()); }
