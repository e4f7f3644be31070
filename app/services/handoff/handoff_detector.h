#pragma once
#include "app/core/app_export.h"
#include <QCoroTask>
#include <QDateTime>
#include <QObject>
#include <functional>
#include <optional>

#include "app/services/handoff/handoff_state.h"
#include "app/services/platform/platform_http.h"

class DevicePresence;

// One offer of another device of the same user.
struct APP_EXPORT HandoffOffer {
    QString sourceDeviceId;
    QString deviceName = QStringLiteral("another device");
    QString deviceType = QStringLiteral("phone");
    HandoffState state;

    // Device, kind and session: the same activity on the same device, wherever it has got to.
    QString signature() const;
};

// Where an accepted offer leads: a route and its arguments, or nothing to open (the screen
// then says where the session came from).
struct APP_EXPORT HandoffDestination {
    QString route;
    QVariantMap arguments;
    // The exam kinds also stage a paused session (in the saved-session map form) that the
    // attempt screen opening next takes up.
    std::optional<Json> resumeSession;
    // The offering device (named when the route cannot be opened here).
    QString deviceName;
};

QT_DECL_METATYPE_EXTERN(HandoffOffer, APP_EXPORT)
QT_DECL_METATYPE_EXTERN(HandoffDestination, APP_EXPORT)

// The receiving side of the handoff: asks the platform for a fresh offer of another device,
// decides whether to show it (an offer once shown stays quiet while it is the same; a dismissed
// one comes back after 15 s), reports acceptance and dismissal, and tells where an accepted
// offer opens. Documents and videos from another device open only from the platform's content
// hosts.
class APP_EXPORT HandoffDetector : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 kFreshSeconds = 30;
    static constexpr qint64 kDismissHoldMs = 15'000;

    struct Dependencies {
        DevicePresence* presence = nullptr;  // device id header (not owned)
        QStringList contentHosts;            // hosts a handed-over document may come from
        // True when this device has its own unfinished MCQ attempt (the conflict dialog then
        // replaces the banner); its exam name, or nothing.
        std::function<std::optional<QString>()> localSession;
    };

    HandoffDetector(PlatformHttp http, Dependencies deps, QObject* parent = nullptr);

    // A fresh offer, or nothing (switched off, signed out, stale, a challenge, any failure).
    QCoro::Task<std::optional<HandoffOffer>> check();
    // The whole flow; emits `offerToShow` when an offer is to be put up. One run at a time.
    QCoro::Task<void> checkAndShow();
    bool shouldSuppress(const HandoffOffer& offer) const;

    // The student's answers.
    QCoro::Task<void> accept(HandoffOffer offer);
    QCoro::Task<void> dismiss(HandoffOffer offer);
    // "Keep this device" of the conflict dialog: quiet for a while, nothing sent.
    void keepThisDevice() { markDismissed(); }

    // Where an accepted offer opens; nothing when it cannot be opened.
    std::optional<HandoffDestination> destinationFor(const HandoffOffer& offer) const;

signals:
    // Put up the banner (no local session) or the conflict dialog (with the local exam name).
    void offerToShow(const HandoffOffer& offer, const std::optional<QString>& localSession);
    // An accepted offer: open this.
    void openRequested(const HandoffDestination& destination);
    // An accepted offer that cannot be opened here ("Session transferred from …").
    void openFailed(const QString& deviceName);

private:
    void markShown(const HandoffOffer& offer) { lastShown_ = offer.signature(); }
    void markDismissed();
    HttpHeaders headers() const;
    QCoro::Task<void> postQuietly(QString path, Json body, qint64 timeoutMs);
    bool contentHostAllowed(const QString& address) const;

    PlatformHttp http_;
    Dependencies deps_;
    bool inFlight_ = false;
    std::optional<QString> lastShown_;
    std::optional<QString> lastDismissed_;
    std::optional<qint64> lastDismissedAtMs_;
};
