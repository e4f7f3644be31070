#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "app/modules/shared_attempt/shared_attempt.h"
#include "app/services/storage/account_data_registry.h"

class Preferences;

// A custom module's section-wise attempt that has not been submitted yet, kept on this device:
// the attempt, its questions and sections, and where it stood. The module's test page continues
// it (no second attempt is made on the server); an attempt whose last section has no time left
// is submitted as soon as it is continued. One per module, under one preference, which is the
// student's unsent work: a sign-out holds it for them.
class ModuleSectionedResume {
public:
    struct Saved {
        QString userExamId;
        QStringList questionIds;  // in the attempt's order
        QList<SectionPlan> sections;
        SectionedProgress progress;

        // Every section has been played (the last one's time is used up): what is left is the
        // submission.
        bool isOver() const;
    };

    explicit ModuleSectionedResume(Preferences& preferences) : preferences_(preferences) {}

    void save(const QString& moduleId, const Saved& saved);
    // None when nothing is kept for the module or what is kept cannot be read.
    std::optional<Saved> peek(const QString& moduleId) const;
    void clear(const QString& moduleId);

    // What a sign-out holds (the module's registration declares it).
    static AccountData accountData();
    static constexpr char kPreferenceKey[] = "custom_module_sectioned_attempts";

private:
    Preferences& preferences_;
};
