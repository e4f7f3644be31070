#pragma once
#include "app/core/app_export.h"
// One section of a sectioned attempt: its time, lock rules and answer counts. The counts read 0
// when missing or null; any other key is optional. A value of another kind fails the read, except
// for the launch rules "allowSkip" and "lockOnSubmit", which are then unset.
#include <QString>
#include <optional>

#include "app/models/json_kit.h"

struct APP_EXPORT GetSectionListModel {
    std::optional<QString> sectionId;
    std::optional<bool> isCompleteSection;
    std::optional<QString> timeDuration;
    std::optional<bool> isLocked;
    std::optional<QString> status;
    std::optional<QString> section;
    std::optional<qint64> numberOfQuestions;
    // Answer counts of the section: 0 when missing or null.
    qint64 attempted = 0;
    qint64 skipped = 0;
    qint64 markedForReview = 0;
    qint64 attemptedMarkedForReview = 0;
    qint64 guess = 0;
    std::optional<qint64> notVisited;
    std::optional<bool> allowSkip;
    std::optional<bool> lockOnSubmit;
    // The running section's time left as the server counts it ("remaining_seconds").
    std::optional<qint64> remainingSeconds;

    static GetSectionListModel fromJson(const Json& json);
    Json toJson() const;
};
