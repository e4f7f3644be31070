/*
 * Builds the program's long-lived services under one owner, offers them for lookup through
 * AppScope and connects them to one another. The work runs in a fixed order: the constructor makes
 * the services, registerInScope publishes them, and wireStartUp links their signals and hands
 * MyApp the callbacks for later start-up steps. Pages are reached through the navigator key, read
 * afresh at the moment of use, so the helpers must cope with there being no navigator.
 * Asynchronous work begun in an ordinary callback is handed to startTask. A change of the sign-in
 * token drives the push connection, the unread polling and the forgetting of account data.
 */
#include "app/shell/platform_services.h"

#include "app/services/deep_links/push_deep_link_handler.h"

#include "app/services/community/discussion_count_cache.h"
#include "app/services/community/discussion_deep_link_service.h"
#include "app/shell/post_frame_callbacks.h"
#include "app/shell/routes.h"
#include "app/services/community/discussion_unread_service.h"

#include "app/shell/in_app_notification_overlay.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QHostInfo>

#include "app/api_service/api_service.h"
#include "engine/channel_names.h"
#include "engine/method_channel.h"
#include "app/api_service/figure_reply_caches.h"
#include "app/core/ai_insights_slot.h"
#include "app/core/solution_action_bar_slot.h"
#include "app/helpers/app_build_settings.h"
#include "app/helpers/navigator_key.h"
#include "app/helpers/service_roots.h"
#include "app/services/account/account_deletion_service.h"
#include "app/services/app_lock/app_lock_service.h"
#include "app/services/app_lock/biometric_auth_service.h"
#include "app/services/app_lock/pin_lock_service.h"
#include "app/services/assistant/duzeri_screen_context.h"
#include "app/services/community/daily_streak_service.h"
#include "app/services/community/leaderboard_service.h"
#include "app/services/community/social_media_service.h"
#include "app/services/community/ui_cards_service.h"
#include "app/services/deep_links/deep_link_init.h"
#include "app/services/deep_links/deep_link_router.h"
#include "app/services/engagement/analytics_service.h"
#include "app/services/engagement/app_text_scale_pref.h"
#include "app/services/engagement/walkthrough_service.h"
#include "app/services/engagement/desktop_shortcuts.h"
#include "app/services/engagement/page_dwell_service.h"
#include "app/services/engagement/reading_session_service.h"
#include "app/services/handoff/device_presence.h"
#include "app/services/handoff/handoff_detector.h"
#include "app/services/handoff/handoff_registry.h"
#include "app/services/live_class/live_class_notification_service.h"
#include "app/services/live_class/live_class_service.h"
#include "app/services/notifications/fcm_token_sync_service.h"
#include "app/services/notifications/notification_channels_service.h"
#include "app/services/notifications/notification_engagement_service.h"
#include "app/services/notifications/notification_inbox_service.h"
#include "app/services/notifications/notification_prefs.h"
#include "app/services/platform/desktop_updater.h"
#include "app/services/platform/exam_mode_service.h"
#include "app/services/platform/analytics_route_observer.h"
#include "app/services/platform/firebase_service.h"
#include "app/core/task_starter.h"
#include "app/services/platform/version_check_service.h"
#include "app/services/socket/in_app_push_socket_service.h"
#include "app/services/notifications/push_messaging.h"
#include "app/services/storage/preferences.h"
#include "app/services/storage/secure_token_store.h"
#include "app/core/app_scope.h"
#include "app/core/local_attempts.h"
#include "app/shell/handoff_presenter.h"
#include "app/shell/handoff_source_handler.h"
#include "app/shell/my_app.h"
#include "app/shell/navigator.h"
#include "app/shell/overlays.h"
#include "app/shell/remote_skin_sync.h"
#include "app/shell/search_key.h"
#include "app/shell/shortcut_help_key.h"
#include "app/shell/shortcut_keys.h"
#include "app/widgets/tour_host.h"
#include "app/widgets/windows_update_manager.h"

namespace {

QStringList webHosts() { return AppBuildSettings::webHosts(); }
QStringList contentHosts() {
    QStringList hosts = AppBuildSettings::contentHosts();
    // The media root (the sandbox in the demo) is a content host by definition.
    const QString media = QUrl(ServiceRoots::mediaRoot()).host();
    // A media root without a host part yields an empty string, which must not enter the list as if
    // it were a host.
    if (!media.isEmpty()) hosts.append(media);
    return hosts;
}

// Null while the key has no context or the context is not a widget. It is passed around as a
// function as well as called, so that its users look up the present navigator rather than hold an
// old pointer.
QWidget* navigatorView() { return qobject_cast<QWidget*>(appNavigatorKey().currentContext()); }

// This device's own unfinished attempt, from the feature that keeps the saved sessions.
std::optional<QString> latestLocalAttempt() {
    AppScope* scope = AppScope::of(navigatorView());
    LocalAttempts* attempts = scope ? scope->get<LocalAttempts>() : nullptr;
    // A missing scope, a missing provider and a provider with nothing to resume all come out as
    // nullopt, so the caller has one case to handle for no attempt.
    return attempts ? attempts->latestResumableExamName() : std::nullopt;
}

void stageHandedOverSession(const Json& session) {
    AppScope* scope = AppScope::of(navigatorView());
    if (LocalAttempts* attempts = scope ? scope->get<LocalAttempts>() : nullptr) attempts->stageHandedOverSession(session);
}

// False also stands for no scope or no provider: without saved sessions there is no start question
// to wait for.
bool startQuestionDue() {
    AppScope* scope = AppScope::of(navigatorView());
    LocalAttempts* attempts = scope ? scope->get<LocalAttempts>() : nullptr;
    return attempts && attempts->startQuestionDue();
}

// Runs `step` once the app's page stack no longer holds the splash: the splash leaves by
// replacing every page with the start route, so a page opened before that would be lost.
void afterSplash(std::function<void()> step) {
    auto* navigator = qobject_cast<Navigator*>(appNavigatorKey().currentContext());
    // With no navigator, or with the splash already gone, the step runs at once, before this
    // function returns. Otherwise it runs later, from inside a topChanged signal, so callers must
    // not count on either timing.
    if (!navigator || !navigator->routeNames().contains(QStringLiteral("mainsplash"))) return step();
    // This object exists to be the connection's context: deleting it ends the connection. Being
    // the navigator's child, it also goes when the navigator goes, and then a step still waiting
    // is dropped.
    auto* watch = new QObject(navigator);
    QObject::connect(navigator, &Navigator::topChanged, watch, [navigator, watch, step] {
        if (navigator->routeNames().contains(QStringLiteral("mainsplash"))) return;
        watch->deleteLater();
        step();
    });
}

// Starts a push and answers whether there was a navigator to start it on. True does not mean that
// the page opened: the push runs in its own task, and its outcome is not reported back. Unlike
// openRoute, it does not check the name against the route table.
bool pushRoute(const QString& route, const std::optional<QVariantMap>& arguments) {
    auto* navigator = qobject_cast<Navigator*>(appNavigatorKey().currentContext());
    if (!navigator) return false;
    // The task can outlive this call, so it carries a guarded pointer and ends quietly if the
    // navigator has gone by the time it runs.
    QPointer<Navigator> nav(navigator);
    // Absent arguments become an invalid QVariant, while an empty map stays a map, so the page can
    // tell the two apart.
    const QVariant args = arguments ? QVariant(*arguments) : QVariant();
    startTask(QStringLiteral("DeepLink push ") + route, [nav, route, args]() -> QCoro::Task<void> {
        if (!nav) co_return;
        auto push = nav->pushNamed(route, args);
        co_await std::move(push);
    });
    return true;
}

// A push that arrives while the window is in the background also shows as a desktop
// notification, numbered by the socket's toast counter from a base of its own (a click on it is
// not taken for a reminder's: the reminders act only on ids they showed themselves).
QCoro::Task<void> showPushToast(int counter, QString title, QString body) {
    // The title and body are parameters by value, so they live in the coroutine's frame across
    // both awaits. A standard exception from either channel call ends in the log below and does
    // not reach the task's starter.
    try {
        const engine::MethodChannel channel(QString::fromLatin1(engine::channels::kLocalNotifications));
        // Initialising is awaited before the show call is made, so a failure here means that no
        // show is attempted for this push.
        auto init = channel.invoke(QStringLiteral("initialize"), QVariantMap{{QStringLiteral("appName"), QStringLiteral("pelskora_lms")}});
        co_await std::move(init);
        // Counter 7 becomes id 1000000007. With a 32-bit int the sum fits for counters up to
        // 1147483647.
        auto show = channel.invoke(QStringLiteral("show"), QVariantMap{{QStringLiteral("id"), 1'000'000'000 + counter},
                                                                       {QStringLiteral("title"), title},
                                                                       {QStringLiteral("body"), body}});
        co_await std::move(show);
    } catch (const std::exception& e) {
        qDebug().noquote() << QStringLiteral("[in-app push socket] windows toast failed: ") + QString::fromUtf8(e.what());
    }
}

DevicePresence::Lifecycle lifecycleOf(Qt::ApplicationState state) {
    switch (state) {
    case Qt::ApplicationActive: return DevicePresence::Lifecycle::resumed;
    case Qt::ApplicationInactive: return DevicePresence::Lifecycle::inactive;
    case Qt::ApplicationHidden: return DevicePresence::Lifecycle::hidden;
    case Qt::ApplicationSuspended: return DevicePresence::Lifecycle::paused;
    }
    // Reached for a value outside the four cases, which is then treated as hidden. Leaving the
    // switch without a default lets the compiler warn when the enum gains a state.
    return DevicePresence::Lifecycle::hidden;
}

}  // namespace

// Opens a named page and says whether that could be started, logging the reason when it could not.
// A true answer comes before the page is finished with: the page's result is awaited in a separate
// task and discarded.
bool PlatformServices::openRoute(const QString& route, const QVariantMap& arguments) {
    auto* navigator = qobject_cast<Navigator*>(appNavigatorKey().currentContext());
    // Returns false itself, so each failing path can log and leave in one statement. It holds the
    // route by reference, which is fine because it does not leave this call.
    const auto failed = [&route](const QString& why) {
        qDebug().noquote() << QStringLiteral("[HANDOFF] pushNamed ") + route + QStringLiteral(" failed: ") + why;
        return false;
    };
    if (!navigator) return failed(QStringLiteral("no navigator"));
    // The table answers a name it lacks with its blank page, which would pass for an opened
    // screen: such a name fails here, so the caller can say what to open instead.
    if (!Routes::hasRow(route)) return failed(QStringLiteral("no page is named \"%1\"").arg(route));
    try {
        // The call stands inside the try so that an exception thrown by pushNamed itself becomes a
        // false answer. One that surfaces while the page is being awaited belongs to the task
        // below and cannot change the answer already given.
        auto page = navigator->pushNamed(route, arguments);
        // The pending push goes in as a parameter, not a capture: a coroutine's parameters are
        // moved into its frame, while captures stay in the lambda object, which is a temporary
        // gone at the end of this statement.
        startTask(QStringLiteral("open ") + route, [](QCoro::Task<QVariant> opened) -> QCoro::Task<void> { co_await std::move(opened); }(std::move(page)));
    } catch (const std::exception& e) {
        return failed(QString::fromUtf8(e.what()));
    }
    return true;
}

// Gathers the callbacks through which the messaging client reaches the other services. It is
// called from the constructor before all of them exist, so the callbacks capture this and read the
// members when they run; deepLinks, for one, is made after the FirebaseService that receives
// these.
FirebaseService::Messaging PlatformServices::firebaseMessaging() {
    FirebaseService::Messaging m;
    m.mockInProgress = [] {
        AppScope* scope = AppScope::of(navigatorView());
        LocalAttempts* attempts = scope ? scope->get<LocalAttempts>() : nullptr;
        return attempts && attempts->isMockInProgress();
    };
    m.showToast = [this](FirebaseService::PushToast t) {
        // The overlay is made in wireStartUp, later than this callback is handed out, so its
        // presence is tested at the time of the push and a push without it shows no card.
        if (!notificationOverlay) return;
        notificationOverlay->show({t.title, t.body, t.type, t.deepLink, t.imageUrl, t.actionLabel, std::move(t.onTap)});
    };
    m.trackOpen = [this](QString id) { startTask(QStringLiteral("NotificationEngagementService.trackOpen"), engagement->trackOpen(id)); };
    m.trackClick = [this](QString id) { startTask(QStringLiteral("NotificationEngagementService.trackClick"), engagement->trackClick(id)); };
    m.route = [this](const Json& data, bool tapped) { PushDeepLinkHandler(*deepLinks).handle(data, tapped); };
    m.syncToken = [this] {
        startTask(QStringLiteral("FcmTokenSyncService.sync"), [this]() -> QCoro::Task<void> {
            auto run = fcmTokenSync->sync();
            co_await std::move(run);
        });
    };
    m.connectPushSocket = [this]() -> QCoro::Task<void> {
        pushSocket->connectAndRegister();
        // Nothing is awaited: co_return is what makes this lambda a coroutine and gives it the
        // Task its signature promises.
        co_return;
    };
    return m;
}

// Makes the services with the owner as parent, so they are destroyed with it and the returned
// pointer must not be deleted separately. Registration and wiring come after the constructor, when
// the members they use have been assigned.
PlatformServices* PlatformServices::install(QObject* owner) {
    auto* services = new PlatformServices(owner);
    services->registerInScope();
    services->wireStartUp();
    return services;
}

PlatformServices::PlatformServices(QObject* owner) : QObject(owner) {
    const PlatformHttp http;
    // Order matters wherever a pointer is copied or dereferenced at once: engagement goes into the
    // socket's dependencies, pinLock and biometrics into appLock, deepLinks into deepLinkInit. A
    // service reached through a captured this may be made later, provided the callback does not
    // run before then.
    notificationChannels = new NotificationChannelsService(this);
    engagement = new NotificationEngagementService(http, this);
    notificationPrefs = new NotificationPrefs(http, this);
    fcmTokenSync = new FcmTokenSyncService(http, {&ApiService::deviceId, &QCoreApplication::applicationVersion}, this);
    inbox = new NotificationInboxService(http, this);

    InAppPushSocketService::Dependencies socket;
    socket.endpoint = ServiceRoots::socketUrl();
    socket.engagement = engagement;
    // Asked anew at each use. Active alone counts as foreground, so a window that is visible but
    // without focus counts as background.
    socket.inForeground = [] { return QGuiApplication::applicationState() == Qt::ApplicationActive; };
    socket.showDesktopToast = [](int counter, const InAppPushMessage& push) {
        startTask(QStringLiteral("InAppPushSocketService.windowsToast"), showPushToast(counter, push.title, push.body));
    };
    pushSocket = new InAppPushSocketService(socket, this);
    pushMessaging = new PushMessaging(this);
    firebase = new FirebaseService({[] { return RemoteSkinSync::instance().start(); }, &QCoreApplication::applicationVersion,
                                    [this] { startTask(QStringLiteral("NotificationChannelsService.initialise"), notificationChannels->initialise()); },
                                    firebaseMessaging()},
                                   nullptr, nullptr, this);
    // The root's navigator reports its screens to analytics, after the debug observer.
    MyApp::setAnalyticsObserver(firebase->analyticsObserver());

    pinLock = new PinLockService(SecretStore::credentialStore(), this);
    biometrics = new BiometricAuthService(SecretStore::credentialStore(), nullptr, this);
    appLock = new AppLockService(*biometrics, *pinLock, this);

    DeepLinkRouter::Dependencies links;
    links.webHosts = webHosts();
    links.contentHosts = contentHosts();
    links.push = &pushRoute;
    // Evaluated when a link asks, so it follows sign-in and lock changes. The lock is tested by
    // exclusion: a signed-in student is refused while it is checking or locked and let through in
    // any other state. Signed in and checking gives false; signed in and unlocked gives true;
    // without a token it is false whatever the lock says.
    links.privateRoutesOpen = [this] {
        const bool signedIn = !PlatformHttp().token().isEmpty();
        const auto lock = appLock->state();
        return signedIn && lock != AppLockService::State::checking && lock != AppLockService::State::locked;
    };
    // The discussion service opens "/discuss/<display id>" links once it is attached; other
    // "discuss" links stay the router's.
    discussionLinks = new DiscussionDeepLinkService(this);
    // The pointer is copied into the lambda here, so discussionLinks has to be assigned before
    // this line.
    links.handOff = [service = discussionLinks](const QUrl& url) { return service->take(url); };
    deepLinks = new DeepLinkRouter(links, this);
    deepLinkInit = new DeepLinkInit(*deepLinks, nullptr, this);
    deepLinkInit->setStartGate(&afterSplash);

    handoffRegistry = new HandoffRegistry(this);
    duzeriContext = new DuzeriContextBoard(this);
    // Presence and the detector need each other. The detector takes the presence pointer and is
    // therefore made second, while presence reaches the detector through this; that callback must
    // not run until handoffDetector is assigned below.
    DevicePresence::Dependencies presenceDeps{handoffRegistry, &QHostInfo::localHostName, [this] {
                                                  startTask(QStringLiteral("HandoffDetector.checkAndShow"), [this] { return handoffDetector->checkAndShow(); });
                                              }};
    // Both services are children of the same owner, and this guard keeps presence from depending
    // on which is destroyed first: a vanished client reads as having no token.
    presenceDeps.pushToken = [service = QPointer<FirebaseService>(firebase)] { return service ? service->fcmToken() : std::nullopt; };
    // The presence member is read when this function is called, not when it is stored, so the call
    // must come after the assignment below. As the connection's context, presence also ends the
    // connection when it is destroyed.
    presenceDeps.observeLifecycle = [this](std::function<void(DevicePresence::Lifecycle)> react) {
        if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
            connect(app, &QGuiApplication::applicationStateChanged, presence, [react](Qt::ApplicationState state) { react(lifecycleOf(state)); });
    };
    presence = new DevicePresence(http, std::move(presenceDeps), this);
    handoffDetector = new HandoffDetector(http, {presence, contentHosts(), &latestLocalAttempt}, this);
    handoffPresenter = new HandoffPresenter({handoffDetector, presence, &navigatorView, &openRoute,
                                             [] {
                                                 // The predicate is false whatever page it is given,
                                                 // so no page is picked as the one to stop at.
                                                 // Without a navigator nothing is popped.
                                                 if (auto* nav = qobject_cast<Navigator*>(appNavigatorKey().currentContext()))
                                                     nav->popUntil([](const PageRoutePtr&) { return false; });
                                             },
                                             &startQuestionDue, &stageHandedOverSession},
                                            this);
    handoffSource = new HandoffSourceHandler(pushSocket, presence, [presenter = handoffPresenter](const QVariantMap& data) { presenter->onTaken(data); },
                                             this);

    liveClasses = new LiveClassService(nullptr, this);
    liveClassReminders = new LiveClassNotificationService(*liveClasses, nullptr, nullptr, this);
    // A clicked class reminder opens the live classes (by name: their module loads on first use),
    // which then open the class it left as the pending link.
    connect(liveClassReminders, &LiveClassNotificationService::reminderTapped, this,
            [] { openRoute(QStringLiteral("liveclassmainscreen"), {}); });
    accountDeletion = new AccountDeletionService(http, this);
    leaderboard = new LeaderboardService(http, this);
    socialMedia = new SocialMediaService(http, this);
    discussionCounts = new DiscussionCountCache(this);
    discussionUnread = new DiscussionUnreadService(this);
    dailyStreak = new DailyStreakService(http, this);
    FigureReplyCaches::followStudentActivity(this);
    homeCards = new UICardsService(http, this);
    bookShowcase = new HardcopyShowcaseService(http, this);
    pageDwell = new PageDwellService(http, this);
    readingSessions = new ReadingSessionService(nullptr, this);
    textScale = new AppTextScalePref(nullptr, this);
    shortcuts = new ShortcutBus(this);
    versionCheck = new VersionCheckService(http, {&QCoreApplication::applicationVersion, [] { return ExamModeService::instance().examMode(); }}, this);
    desktopUpdater = new DesktopUpdater(nullptr, this);
}

// Registers a default provider per service type. The providers hold this, so lookups through them
// require this object to be alive.
void PlatformServices::registerInScope() {
// PLATFORM_SERVICE(ShortcutBus, shortcuts) registers under the name "ShortcutBus" a function that
// returns the shortcuts member. The member is read at lookup time, not at registration.
#define PLATFORM_SERVICE(Type, member) \
    AppScope::registerDefault<Type>(QStringLiteral(#Type), [this](AppScope&) { return member; })
    PLATFORM_SERVICE(NotificationEngagementService, engagement);
    PLATFORM_SERVICE(NotificationPrefs, notificationPrefs);
    PLATFORM_SERVICE(NotificationInboxService, inbox);
    PLATFORM_SERVICE(FcmTokenSyncService, fcmTokenSync);
    PLATFORM_SERVICE(InAppPushSocketService, pushSocket);
    PLATFORM_SERVICE(PushMessaging, pushMessaging);
    PLATFORM_SERVICE(DeepLinkRouter, deepLinks);
    PLATFORM_SERVICE(PinLockService, pinLock);
    PLATFORM_SERVICE(BiometricAuthService, biometrics);
    PLATFORM_SERVICE(AppLockService, appLock);
    PLATFORM_SERVICE(HandoffRegistry, handoffRegistry);
    PLATFORM_SERVICE(DuzeriContextBoard, duzeriContext);
    PLATFORM_SERVICE(DevicePresence, presence);
    PLATFORM_SERVICE(HandoffDetector, handoffDetector);
    PLATFORM_SERVICE(LiveClassService, liveClasses);
    PLATFORM_SERVICE(LiveClassNotificationService, liveClassReminders);
    PLATFORM_SERVICE(AccountDeletionService, accountDeletion);
    PLATFORM_SERVICE(LeaderboardService, leaderboard);
    PLATFORM_SERVICE(SocialMediaService, socialMedia);
    PLATFORM_SERVICE(DiscussionCountCache, discussionCounts);
    PLATFORM_SERVICE(DiscussionUnreadService, discussionUnread);
    PLATFORM_SERVICE(DailyStreakService, dailyStreak);
    PLATFORM_SERVICE(UICardsService, homeCards);
    PLATFORM_SERVICE(HardcopyShowcaseService, bookShowcase);
    PLATFORM_SERVICE(PageDwellService, pageDwell);
    PLATFORM_SERVICE(ReadingSessionService, readingSessions);
    PLATFORM_SERVICE(AppTextScalePref, textScale);
    PLATFORM_SERVICE(ShortcutBus, shortcuts);
    PLATFORM_SERVICE(VersionCheckService, versionCheck);
    PLATFORM_SERVICE(DesktopUpdater, desktopUpdater);
    PLATFORM_SERVICE(FirebaseService, firebase);
    // May be listed here although wireStartUp makes the overlay afterwards, because the provider
    // reads the member late; a lookup that needs it has to come after wireStartUp.
    PLATFORM_SERVICE(InAppNotificationOverlay, notificationOverlay);
#undef PLATFORM_SERVICE
    // Named here, made by the module that draws the bar: the first lookup loads that module,
    // which replaces this empty default.
    AppScope::registerDefault<SolutionActionBarFactory>(QStringLiteral("SolutionActionBarFactory"),
                                                        [](AppScope&) -> SolutionActionBarFactory* { return nullptr; });
    AppScope::registerDefault<AiInsightsPanelFactory>(QStringLiteral("AiInsightsPanelFactory"),
                                                      [](AppScope&) -> AiInsightsPanelFactory* { return nullptr; });
}

// Brings the account-bound services in line with the stored token. It reads the token itself
// instead of taking it from the signal, which lets presenceInitialize call it directly at start.
void PlatformServices::onSignInChanged() {
    if (PlatformHttp().token().isEmpty()) {
        // Signing out closes the push connection, forgets the unlock and what the bell and the
        // streak remembered of the student who left.
        pushSocket->disconnectForSignOut();
        appLock->reset();
        inbox->forgetAccount();
        dailyStreak->forgetAccount();
        // Polling uses the account's token, so it stops with the sign-out; the branch below starts
        // it again.
        discussionUnread->stop();
        Preferences::instance().remove(QStringLiteral("discussion_search_recent_v1"));  // the discussion search's recent queries
        return;
    }
    // The messaging callbacks also call connectAndRegister, and this branch runs at start as well
    // as on later token changes, so the calls here have to bear being repeated.
    pushSocket->connectAndRegister();
    discussionUnread->start();  // polls with the token of the account now signed in
    startTask(QStringLiteral("FcmTokenSyncService.sync"), [this]() -> QCoro::Task<void> {
        auto sync = fcmTokenSync->sync();
        co_await std::move(sync);
    });
}

// Connects the finished services and must run once: a second run would double the connections and
// replace the overlay. The hooks it fills are handed over at the end and do not run here.
void PlatformServices::wireStartUp() {
    textScale->load();
    connect(&SecureTokenStore::instance(), &SecureTokenStore::tokenChanged, this, &PlatformServices::onSignInChanged);
    // A link kept for after sign-in opens once the app lock is open too.
    connect(appLock, &AppLockService::stateChanged, this, [this](AppLockService::State state) {
        // Other lock states are ignored, since the router's gate would still refuse private links
        // while the lock is checking or locked.
        if (state == AppLockService::State::unlocked) deepLinks->drainPending();
    });

    // A push that arrives in use shows as the notification card over every screen (never during
    // an exam); a tap reports the click, acknowledges it and opens its link.
    notificationOverlay = new InAppNotificationOverlay(
        {[] { return ExamModeService::instance().examMode(); },
         [] { return qobject_cast<QWidget*>(appNavigatorKey().currentContext()); },
         [this](const QUrl& url) { deepLinks->handle(url); }},
        this);
    connect(pushSocket, &InAppPushSocketService::inAppPush, this, [this](const InAppPushMessage& push) {
        // A session taken over elsewhere is told by its own dialog, never as a card.
        if (HandoffSourceHandler::isTakenMessage(push.data)) return;
        // A screen that shows pushes itself (the sign-in screens) takes them first.
        if (pushMessaging->deliverForeground(PushMessage::fromInAppPush(push))) return;
        // The card may be tapped long after this signal, so the tap handler guards the socket
        // pointer and keeps its own copy of the push, whose reference is good for this call only.
        QPointer<InAppPushSocketService> socket(pushSocket);
        InAppNotificationOverlay::Notification n{push.title, push.body, push.type, push.deepLink, push.imageUrl, push.actionLabel, {}};
        // Without a queue item id onTap stays empty, so a tap on such a card reports nothing to
        // the socket.
        if (!push.queueItemId.isEmpty())
            n.onTap = [socket, push] {
                if (socket) socket->pushTapped(push);
            };
        notificationOverlay->show(std::move(n));
    });

    // The desktop updater's hourly check prompts over the main window when it finds a version.
    connect(desktopUpdater, &DesktopUpdater::scheduledCheckDue, this, [this] {
        QPointer<QWidget> context(qobject_cast<QWidget*>(appNavigatorKey().currentContext()));
        QPointer<DesktopUpdater> updater(desktopUpdater);
        // The lambda captures nothing and takes both guarded pointers as parameters, which keeps
        // them in the coroutine's frame after this temporary lambda is gone. The updater is
        // checked once the task begins, as it may have been destroyed by then.
        startTask(QStringLiteral("DesktopUpdater scheduled check"), [](QPointer<QWidget> context, QPointer<DesktopUpdater> updater) -> QCoro::Task<void> {
            if (!updater) co_return;
            auto check = WindowsUpdateManager::checkInBackground(context, updater);
            co_await std::move(check);
        }(context, updater));
    });

    // Every tour that ends, finished or skipped, frees the screens that wait for it.
    TourHost::setEndHandler([](bool) { WalkthroughService::instance().markTourInactive(); });
    // The two strings arrive as references, so the task's function copies them along with the
    // version and does not rely on the caller's strings.
    WalkthroughService::instance().setTourEventSink([](const QString& event, const QString& id, int version) {
        startTask(QStringLiteral("AnalyticsService.trackTourEvent"), [event, id, version] { return AnalyticsService::trackTourEvent(event, id, version); });
    });

    MyApp::PostFrameHooks hooks;
    hooks.attachDeepLinks = [this] {
        deepLinkInit->attach();
        // The link handling above attaches even without a navigator; the key handlers need its
        // window. They are given the lookup function, not the view, so they can find the navigator
        // at the time of a key press.
        if (QWidget* view = navigatorView()) {
            ShortcutHelpKey::attach(view->window(), &navigatorView);
            SearchKey::attach(view->window(), &navigatorView);
            ShortcutKeys::attach(view->window(), &navigatorView, shortcuts);
        }
    };
    hooks.attachDiscussionDeepLinks = [service = discussionLinks] {
        // The start link reaches the service through the router (DeepLinkInit), behind its
        // host check and sign-in gate, so the service asks for none of its own.
        DiscussionDeepLinkService::Dependencies deps;
        // The map is passed even when empty, so a page opened this way receives a map and not an
        // invalid QVariant.
        deps.open = [](const QString& route, const QVariantMap& arguments) { return pushRoute(route, arguments); };
        deps.afterNextFrame = [](std::function<void()> callback) { PostFrameCallbacks::add(std::move(callback)); };
        service->attach(std::move(deps));
    };
    hooks.presenceInitialize = [this]() -> QCoro::Task<void> {
        presence->initialize();
        liveClassReminders->restoreReminders();
        // A student already signed in at start may cause no token change, and unread polling is
        // started from onSignInChanged alone, so it is called by hand. The test keeps a signed-out
        // start from running the branch that clears account data.
        if (!PlatformHttp().token().isEmpty()) onSignInChanged();
        co_return;
    };
    hooks.handoffSourceInitialize = [this] { handoffSource->initialize(); };
    // The widget passed in is not used: this is the same check that presence can trigger, and the
    // presenter finds its view through navigatorView.
    hooks.handoffCheckAndShow = [this](QWidget*) {
        startTask(QStringLiteral("HandoffDetector.checkAndShow"), [this] { return handoffDetector->checkAndShow(); });
    };
    MyApp::setPostFrameHooks(hooks);
}
