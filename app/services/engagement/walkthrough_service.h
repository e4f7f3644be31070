#pragma once
#include <QCoroTask>
#include <QString>

// Which guided tours and intros the user has seen, and which tour offers were declined for
// good, kept in the preferences store. No failure of the store reaches a caller.
class WalkthroughService {
public:
    static WalkthroughService& instance();

    // True while no version of 1 or higher is stored under "walkthrough_v1:<id>"; false when
    // the store fails.
    QCoro::Task<bool> shouldShow(QString id);
    // Stores `version` under "walkthrough_v1:<id>".
    QCoro::Task<void> markSeen(QString id, int version);
    // False once "Don't show again" was chosen for the tour.
    QCoro::Task<bool> shouldOfferTutorial(QString id);
    // Records "Don't show again" ("walkthrough_prompt_dismissed_v1:<id>").
    QCoro::Task<void> markTutorialDismissed(QString id);

    static QString seenKey(const QString& id);
    static QString dismissedKey(const QString& id);
};
