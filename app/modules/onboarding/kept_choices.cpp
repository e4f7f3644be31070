/*
 * Gathers the preference keys that hold a student's first-run, theme and tour answers into one
 * AccountData record, which declare() hands to the AccountDataRegistry.
 */
#include "app/modules/onboarding/kept_choices.h"

#include "app/modules/onboarding/view/theme_picker_sheet.h"
#include "app/services/engagement/walkthrough_service.h"

AccountData KeptChoices::accountData() {
    AccountData data;
    data.store = QStringLiteral("first-run choices");
    // Tours are a family of keys, one per tour: the "*" names each of them.
    data.keptPreferences = {QStringLiteral("first_Time"), QString::fromLatin1(ThemePickerSheet::kShownKey),
                            QString::fromLatin1(ThemePickerSheet::kThemeModeKey), WalkthroughService::seenKey(QStringLiteral("*")),
                            WalkthroughService::dismissedKey(QStringLiteral("*")), WalkthroughService::notNowKey(QStringLiteral("*")),
                            QString::fromLatin1(WalkthroughService::kRunKey)};
    return data;
}

void KeptChoices::declare() { AccountDataRegistry::declare(accountData()); }
