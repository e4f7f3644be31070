#include "app/modules/onboarding/kept_choices.h"

#include "app/modules/onboarding/view/theme_picker_sheet.h"
#include "app/services/engagement/walkthrough_service.h"
#include "app/services/storage/account_data_registry.h"

QStringList KeptChoices::keys() {
    QStringList out;
    for (const QString& id : WalkthroughService::knownTourIds())
        out << WalkthroughService::seenKey(id) << WalkthroughService::dismissedKey(id);
    out << QString::fromLatin1(ThemePickerSheet::kShownKey) << QString::fromLatin1(ThemePickerSheet::kEphemeralKey)
        << QString::fromLatin1(ThemePickerSheet::kThemeModeKey) << QStringLiteral("first_Time");
    return out;
}

void KeptChoices::declare() {
    AccountData data;
    data.store = QStringLiteral("tour and theme choices");
    data.heldPreferences = keys();
    AccountDataRegistry::declare(data);
}
