#pragma once
#include "app/core/app_export.h"
#include <QObject>
#include <QVariantMap>
#include <memory>

#include "app/services/platform/firebase_service.h"

namespace engine { class Messenger; }

class AccountDeletionService;
class AppLockService;
class AppTextScalePref;
class BiometricAuthService;
class DailyStreakService;
class DeepLinkInit;
class DiscussionDeepLinkService;
class DeepLinkRouter;
class DesktopUpdater;
class DevicePresence;
class FcmTokenSyncService;
class FirebaseService;
class HandoffDetector;
class HandoffPresenter;
class HandoffSourceHandler;
class HandoffRegistry;
class DuzeriContextBoard;
class HardcopyShowcaseService;
class InAppPushSocketService;
class LeaderboardService;
class DiscussionCountCache;
class DiscussionUnreadService;
class LiveClassNotificationService;
class LiveClassService;
class NotificationChannelsService;
class NotificationEngagementService;
class NotificationInboxService;
class NotificationPrefs;
class PageDwellService;
class PinLockService;
class PushMessaging;
class ReadingSessionService;
class ShortcutBus;
class SocialMediaService;
class UICardsService;
class VersionCheckService;
class InAppNotificationOverlay;

// The platform, engagement and cross-device services of the running program, built once with
// their dependencies and offered to the screens through the app scope. `install` wires their
// start-up: links after the first frame, presence and the offer check, the push connection
// that follows sign-in and sign-out, reminders timed again, the push-token registration.
class APP_EXPORT PlatformServices : public QObject {
    Q_OBJECT
public:
    static PlatformServices* install(QObject* owner);
    // Opens a route of the app's table on the app's navigator; false, with the reason logged,
    // when there is no navigator, the table has no such route or the route refuses the arguments
    // (the page is generated before anything changes).
    static bool openRoute(const QString& route, const QVariantMap& arguments);

    NotificationChannelsService* notificationChannels;
    FirebaseService* firebase;
    NotificationEngagementService* engagement;
    NotificationPrefs* notificationPrefs;
    FcmTokenSyncService* fcmTokenSync;
    NotificationInboxService* inbox;
    InAppPushSocketService* pushSocket;
    PushMessaging* pushMessaging;
    DeepLinkRouter* deepLinks;
    DeepLinkInit* deepLinkInit;
    DiscussionDeepLinkService* discussionLinks;
    PinLockService* pinLock;
    BiometricAuthService* biometrics;
    AppLockService* appLock;
    HandoffRegistry* handoffRegistry;
    DuzeriContextBoard* duzeriContext;
    DevicePresence* presence;
    HandoffDetector* handoffDetector;
    HandoffPresenter* handoffPresenter;
    HandoffSourceHandler* handoffSource;
    LiveClassService* liveClasses;
    LiveClassNotificationService* liveClassReminders;
    AccountDeletionService* accountDeletion;
    LeaderboardService* leaderboard;
    DiscussionCountCache* discussionCounts;
    DiscussionUnreadService* discussionUnread;
    SocialMediaService* socialMedia;
    DailyStreakService* dailyStreak;
    UICardsService* homeCards;
    HardcopyShowcaseService* bookShowcase;
    PageDwellService* pageDwell;
    ReadingSessionService* readingSessions;
    AppTextScalePref* textScale;
    ShortcutBus* shortcuts;
    VersionCheckService* versionCheck;
    DesktopUpdater* desktopUpdater;
    InAppNotificationOverlay* notificationOverlay;

private:
    explicit PlatformServices(QObject* owner);
    // Where push messages go: the card over every screen, the engagement tracker, the push
    // deep-link handler, the token registration and the push connection.
    FirebaseService::Messaging firebaseMessaging();
    void registerInScope();
    void wireStartUp();
    void onSignInChanged();
};
