#pragma once
#include "app/modules/timed_exam/timed_exam.h"
#include "app/services/storage/preferences.h"

// The custom modules' section-wise attempts left before their end, one per module: continued
// (or, with their time up, submitted) from the module's test page.
class ModuleSectionedResume : public SectionedAttemptKeep {
public:
    using Saved = SectionedAttemptKeep::Saved;
    static constexpr char kPreferenceKey[] = "custom_module_sectioned_attempts";

    explicit ModuleSectionedResume(Preferences& preferences) : SectionedAttemptKeep(preferences, QString::fromLatin1(kPreferenceKey)) {}

    // What a sign-out holds (the module's registration declares it).
    static AccountData accountData() {
        return SectionedAttemptKeep::accountData(QString::fromLatin1(kPreferenceKey), QStringLiteral("custom module section-wise attempts"));
    }
};
