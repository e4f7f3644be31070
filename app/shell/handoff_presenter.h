#pragma once
#include <QCoroTask>
#include "app/core/app_export.h"
#include <QObject>
#include <QPointer>
#include <QVariantMap>
#include <functional>
#include <optional>

#include "app/services/handoff/handoff_detector.h"

class HandoffBanner;
class QWidget;

// Puts the handoff on screen: another device's offer as a floating banner at the top of the
// window (taken away after 15 s, which neither accepts nor dismisses it) or, when this device
// has its own unfinished attempt, as the two-device dialog; opens what an accepted offer leads
// to; and, on the device whose session moved, the blocking "Continued on …" dialog.
class APP_EXPORT HandoffPresenter : public QObject {
    Q_OBJECT
public:
    struct Dependencies {
        HandoffDetector* detector = nullptr;
        DevicePresence* presence = nullptr;
        // The navigator's current view, or null when no screen is up.
        std::function<QWidget*()> context;
        // Opens a route; false when it cannot be opened at once (unknown here, bad arguments).
        std::function<bool(const QString& route, const QVariantMap& arguments)> open;
        // Back to the app's first route.
        std::function<void()> popToFirst;
        // True while the start-up's own question about a paused attempt is still to come.
        std::function<bool()> startQuestionDue;
        // Holds the session another device handed over for the attempt screen that opens next.
        std::function<void(const Json& session)> stageResume;
    };

    static constexpr int kBannerInset = 16;
    static constexpr int kBannerTop = 8;
    // How often a conflict question that waits for another prompt looks again.
    static constexpr int kAskAgainMs = 300;
    // How long the conflict question waits for a start-up question that does not come.
    static constexpr int kStartQuestionWaitMs = 20'000;

    explicit HandoffPresenter(Dependencies deps, QObject* parent = nullptr);

    void showOffer(const HandoffOffer& offer, const std::optional<QString>& localSession);
    // A "handoff_accepted" message: this device stops reporting and says where the session went.
    void onTaken(const QVariantMap& data);

    HandoffBanner* banner() const;
    void setBannerLifetimeMs(int ms) { bannerLifetimeMs_ = ms; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showBanner(QWidget* context, const HandoffOffer& offer);
    // The offer's banner once no tour step or dialog stands over the window, over the page up
    // by then.
    QCoro::Task<void> showBannerWhenFree(QPointer<QWidget> context, HandoffOffer offer);
    void showConflict(QWidget* context, const HandoffOffer& offer, const QString& localExam);
    // Another prompt is up or due first, so the conflict question waits.
    bool anotherPromptFirst(QWidget* context) const;
    void removeBanner();
    void placeBanner();
    void open(const HandoffDestination& destination);
    void showTransferredNote(const QString& deviceName);
    // "OK" of the taken dialog: back to the first page, and this device reports again.
    void afterTaken();

    Dependencies deps_;
    QPointer<HandoffBanner> banner_;
    // The conflict dialog on show: one prompt at a time, a later offer does not stack another.
    QPointer<QWidget> conflict_;
    // The conflict question waits for another prompt on show to be answered.
    bool waitingToAsk_ = false;
    int waitedMs_ = 0;
    int bannerLifetimeMs_ = 15000;
};
