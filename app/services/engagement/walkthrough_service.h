#pragma once
#include "app/core/app_export.h"
#include <QCoroTask>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <optional>

// Which guided tours and intros the user has seen, and which tour offers were declined for
// good, kept in the preferences store. No failure of the store reaches a caller.
class APP_EXPORT WalkthroughService : public QObject {
    Q_OBJECT
public:
    static constexpr int kCurrentTourVersion = 1;
    static constexpr qint64 kStartDelayMs = 350;

    static WalkthroughService& instance();

    // One highlighted control of a tour: whether it is on screen now.
    struct Target {
        QString key;
        std::function<bool()> mounted;
    };
    // How a screen starts its tour.
    struct TourStart {
        QList<Target> targets;
        std::optional<QString> featureId;
        int version = kCurrentTourVersion;
        QList<Target> desktopCandidates;
        bool skipOnDesktop = true;
        std::function<bool()> screenShown;                        // the screen is still up
        std::function<void(const QStringList& keys)> startTour;  // the tour host; may throw
    };

    // True while no version of 1 or higher is stored under "walkthrough_v1:<id>"; false when
    // the store fails.
    QCoro::Task<bool> shouldShow(QString id);
    // Stores `version` under "walkthrough_v1:<id>".
    QCoro::Task<void> markSeen(QString id, int version);
    // False once "Don't show again" was chosen for the tour.
    QCoro::Task<bool> shouldOfferTutorial(QString id);
    // Records "Don't show again" ("walkthrough_prompt_dismissed_v1:<id>").
    QCoro::Task<void> markTutorialDismissed(QString id);
    // "Yes" to a tour offer: stored as seen (version 1 unless a later one is) without a tour
    // event, so the offer is not repeated even where this desktop program skips the tour itself.
    void markTaken(const QString& id);
    // "Not now": the tour rests for the rest of this run and the whole of the next one, and is
    // offered again from the run after that. Kept for the student with their other tour answers,
    // so neither a restart nor a sign-out brings it back sooner.
    void declineForNow(const QString& id);
    bool declinedForNow(const QString& id);
    // This run's number among the runs of the program on this home (the first use of the tours
    // in a run counts it).
    int currentRun();
    // Tests: what a new start of the program forgets (this run's answers, its number).
    void startNextRunForTesting();

    // Records a "shown" tour event (counters under "walkthrough_analytics_v1").
    void logTourShown(const QString& id, int version);
    // Starts a tour unless this desktop program skips it (no desktop targets and
    // `skipOnDesktop`); runs after 350 ms over the targets still on screen. False when skipped.
    bool safeStart(TourStart start);
    bool tourActive() const { return tourActive_; }
    // The tour host reports that the tour ended (finished or dismissed).
    void markTourInactive();
    // Forgets that the tour was seen and that its prompt was dismissed.
    void clearOne(const QString& id);
    // Resets every known tour; the number that had been seen.
    int clearAll();
    // Every known tour's stored version (null when never seen or unreadable), in list order.
    QVariantMap snapshot() const;
    // Each "<id>:v<version>" key with its counters, in the order the keys were first stored (a
    // tour's first stored version leads, whatever its number).
    QList<QPair<QString, QVariantMap>> analyticsSnapshot() const;
    // The 35 known tour ids, in their fixed order.
    static const QStringList& knownTourIds();

    static QString seenKey(const QString& id);
    static QString dismissedKey(const QString& id);
    // The run in which "Not now" was last said to the tour.
    static QString notNowKey(const QString& id);
    static constexpr const char* kRunKey = "walkthrough_run_v1";

    // Where tour events go besides the counters (the analytics facade).
    void setTourEventSink(std::function<void(const QString& event, const QString& id, int version)> sink) { sink_ = std::move(sink); }

signals:
    void tourActiveChanged(bool active);

private:
    WalkthroughService() = default;
    void logTourEvent(const QString& id, const QString& event, int version);
    void setTourActive(bool active);

    bool tourActive_ = false;
    QSet<QString> notNow_;  // "Not now" said while the store could not keep it
    bool runCounted_ = false;
    std::function<void(const QString&, const QString&, int)> sink_;
};
