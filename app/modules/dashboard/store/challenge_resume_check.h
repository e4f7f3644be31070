#pragma once
#include "app/core/app_export.h"
#include <QCoroTask>
#include <QObject>

// Whether the student has an unfinished timed challenge, for the home's daily challenge card.
// The challenges module answers it (store "ChallengeResumeCheck", which loads that module on
// first lookup); the home keeps its "Daily Challenge" texts when no module answers.
class APP_EXPORT ChallengeResumeCheck : public QObject {
public:
    using QObject::QObject;
    ~ChallengeResumeCheck() override;
    // True when the server keeps an unfinished run; false when it keeps none or the call failed.
    virtual QCoro::Task<bool> hasResumable() = 0;

    // Registers the store's name with no answer of its own, so that a lookup loads the module
    // that answers it (the challenges module replaces the registration when it loads).
    static void registerName();
};
