#include <QTest>

#include "app/core/task_starter.h"
#include "app/services/platform/firebase_service.h"
#include "app/services/storage/preferences.h"
#include "engine/channel_names.h"
#include "engine/messenger.h"
#include "engine/platform_views.h"
#include "engine/plugin_registrar.h"
#include "tests/app/platform_services/platform_world.h"
#include "tests/support/await_task.h"
#include "tests/support/fake_channels.h"
#include "tests/support/test_registry.h"

using platform_testing::PlatformWorld;
using testing_support::awaitTask;

namespace {

QVariantMap message(bool withNotification, const QString& queueItemId, bool withQueueKey = true) {
    QVariantMap data{{"type", "mock_result"}, {"deep_link", "morventazqd://mocks/grand-2"}, {"image_url", "https://cdn.example.org/m.png"},
                     {"action_label", "See result"}};
    if (withQueueKey) data.insert("queue_item_id", queueItemId);
    QVariantMap m{{"data", data}};
    if (withNotification) m.insert("notification", QVariantMap{{"title", "Grand test 2 result"}, {"body", "You scored 142."}});
    return m;
}

// What the messaging part handed on, in order.
struct Seen {
    QStringList events;
    QList<FirebaseService::PushToast> toasts;
    bool mock = false;
    int socketConnects = 0;

    FirebaseService::Messaging messaging() {
        FirebaseService::Messaging m;
        m.mockInProgress = [this] { return mock; };
        m.showToast = [this](FirebaseService::PushToast t) {
            events << QStringLiteral("toast ") + t.title;
            toasts << t;
        };
        m.trackOpen = [this](QString id) { events << QStringLiteral("open ") + id; };
        m.trackClick = [this](QString id) { events << QStringLiteral("click ") + id; };
        m.route = [this](const Json& data, bool tapped) {
            events << QStringLiteral("route %1 %2").arg(json_kit::textForm(data.value("deep_link", Json(""))), tapped ? "tapped" : "foreground");
        };
        m.syncToken = [this] { events << QStringLiteral("sync"); };
        m.connectPushSocket = [this]() -> QCoro::Task<void> {
            ++socketConnects;
            co_return;
        };
        return m;
    }
};

// The messaging plug-in of a platform with a push service.
struct FakeMessaging {
    QString permission = QStringLiteral("authorized");
    QVariant initial;
    QVariant token = QStringLiteral("fcm-token-abcdef");
    bool tokenFails = false;
    QStringList calls;
    QStringList crashLog;
    QList<QVariantMap> crashErrors;

    void install(engine::Messenger& messenger) {
        testing_support::setFakeHandler(messenger, QString::fromLatin1(engine::channels::kFirebaseMessaging), [this](const engine::MethodCall& call) {
            calls << call.method + (call.method == QLatin1String("subscribeToTopic") ? QLatin1Char(' ') + call.argMap().value("topic").toString() : QString());
            if (call.method == QLatin1String("requestPermission")) return QVariant(QVariantMap{{"authorizationStatus", permission}});
            if (call.method == QLatin1String("getInitialMessage")) return initial;
            if (call.method == QLatin1String("getToken")) {
                if (tokenFails) throw std::runtime_error("no token service");
                return token;
            }
            return QVariant();
        });
        testing_support::setFakeHandler(messenger, QString::fromLatin1(engine::channels::kFirebaseCrashlytics), [this](const engine::MethodCall& call) {
            if (call.method == QLatin1String("log")) crashLog << call.argMap().value("message").toString();
            if (call.method == QLatin1String("recordError")) crashErrors << call.argMap();
            return QVariant();
        });
    }
};

}  // namespace

// Push messaging as the start-up sets it up: the permission gate, the token kept for the
// registration, and where foreground, opened and background messages go.
class FirebaseMessagingTest : public QObject {
    Q_OBJECT
    std::unique_ptr<PlatformWorld> world_;
    std::unique_ptr<engine::PlatformViews> views_;
    std::unique_ptr<engine::PluginRegistrar> registrar_;
    FakeMessaging plugin_;
    Seen seen_;

    std::unique_ptr<FirebaseService> start() {
        plugin_.install(world_->messenger());
        auto firebase = std::make_unique<FirebaseService>(FirebaseService::Parts{{}, [] { return QStringLiteral("26.0.0"); }, [this] { seen_.events << "channels"; }, seen_.messaging()},
                                                          nullptr, &world_->messenger());
        awaitTask(firebase->initialize());
        return firebase;
    }
    void send(const QVariantMap& event) {
        registrar_->eventStream(QString::fromLatin1(engine::channels::kFirebaseMessagingEvents))->send(event);
    }

private slots:
    void init() {
        world_ = std::make_unique<PlatformWorld>();
        views_ = std::make_unique<engine::PlatformViews>();
        registrar_ = std::make_unique<engine::PluginRegistrar>(QStringLiteral("test"), &world_->messenger(), views_.get(), nullptr);
        plugin_ = FakeMessaging();
        seen_ = Seen();
    }
    void cleanup() {
        registrar_.reset();
        views_.reset();
        world_.reset();
    }

    // Only an authorised or provisional answer sets messaging up; otherwise no token is kept,
    // no topic joined and no push connection opened.
    void permissionGate_data() {
        QTest::addColumn<QString>("permission");
        QTest::addColumn<bool>("setUp");
        QTest::newRow("authorized") << "authorized" << true;
        QTest::newRow("provisional") << "provisional" << true;
        QTest::newRow("denied") << "denied" << false;
        QTest::newRow("not determined") << "notDetermined" << false;
    }
    void permissionGate() {
        QFETCH(QString, permission);
        QFETCH(bool, setUp);
        plugin_.permission = permission;
        auto firebase = start();
        QCOMPARE(firebase->fcmToken(), setUp ? std::optional<QString>("fcm-token-abcdef") : std::nullopt);
        QCOMPARE(plugin_.calls, setUp ? QStringList({"requestPermission", "getInitialMessage", "getToken", "subscribeToTopic all_users"})
                                      : QStringList({"requestPermission"}));
        QCOMPARE(seen_.socketConnects, setUp ? 1 : 0);
        QCOMPARE(seen_.events, setUp ? QStringList({"channels", "sync"}) : QStringList());
        // Only the length of the token reaches the crash log.
        QCOMPARE(plugin_.crashLog, setUp ? QStringList{"FCM token stashed (len=16)"} : QStringList());
        QVERIFY(!firebase->failedParts().contains("messaging"));
        // No handler listens when it was not set up.
        send({{"kind", "message"}, {"message", message(true, "q-1")}});
        QCOMPARE(seen_.toasts.size(), setUp ? 1 : 0);
    }

    // With crash reporting on, an error Qt reports as critical is recorded as a non-fatal
    // framework error and a failure that escapes a fire-and-forget task as fatal; the program
    // goes on. Once the service is gone, nothing more is recorded.
    void crashHooksRecordWhatNobodyCaught() {
        auto firebase = start();
        QVERIFY(!firebase->failedParts().contains("crashlytics"));
        QTest::ignoreMessage(QtCriticalMsg, "the layout could not be resolved");
        qCritical("the layout could not be resolved");
        QTRY_COMPARE(plugin_.crashErrors.size(), 1);
        QCOMPARE(plugin_.crashErrors[0], (QVariantMap{{"message", "the layout could not be resolved"}, {"fatal", false},
                                                      {"reason", "framework error"}, {"stack", "framework error in default"}}));
        // A warning is not an error report.
        QTest::ignoreMessage(QtWarningMsg, "a passing remark");
        qWarning("a passing remark");
        QTest::ignoreMessage(QtWarningMsg, "ReportLoader failed: the reply was cut short");
        startTask(QStringLiteral("ReportLoader"), []() -> QCoro::Task<void> {
            throw std::runtime_error("the reply was cut short");
            co_return;
        }());
        QTRY_COMPARE(plugin_.crashErrors.size(), 2);
        QCOMPARE(plugin_.crashErrors[1], (QVariantMap{{"message", "the reply was cut short"}, {"fatal", true},
                                                      {"reason", "uncaught error"}, {"stack", "task ReportLoader"}}));
        firebase.reset();
        QTest::ignoreMessage(QtCriticalMsg, "after the service");
        qCritical("after the service");
        QTest::qWait(50);
        QCOMPARE(plugin_.crashErrors.size(), 2);
    }

    // A token that cannot be read stops neither the topic nor the push connection.
    void tokenFailureGoesOn() {
        plugin_.tokenFails = true;
        auto firebase = start();
        QVERIFY(!firebase->fcmToken());
        QVERIFY(plugin_.calls.contains("subscribeToTopic all_users"));
        QCOMPARE(seen_.socketConnects, 1);
        // Refreshes are not followed either: the token step never got that far.
        send({{"kind", "token"}, {"token", "fcm-new"}});
        QVERIFY(!firebase->fcmToken());
    }

    // A refreshed token replaces the kept one and starts a registration.
    void tokenRefresh() {
        auto firebase = start();
        seen_.events.clear();
        send({{"kind", "token"}, {"token", "fcm-refreshed-1"}});
        QTRY_COMPARE(firebase->fcmToken(), std::optional<QString>("fcm-refreshed-1"));
        QTRY_COMPARE(seen_.events, QStringList{"sync"});
        QCOMPARE(plugin_.crashLog.last(), QStringLiteral("FCM token stashed (len=15)"));
    }

    // A message in use: the card (with a notification part), the open tracked (with a queue
    // item), then the deep-link handler in the foreground; during a mock only the open counts.
    void foregroundMessage_data() {
        QTest::addColumn<bool>("mock");
        QTest::addColumn<bool>("notification");
        QTest::addColumn<QString>("queue");
        QTest::addColumn<bool>("queueKey");
        QTest::addColumn<QStringList>("events");
        const QString route = QStringLiteral("route morventazqd://mocks/grand-2 foreground");
        QTest::newRow("card, open, route") << false << true << "q-7" << true
                                           << QStringList{"toast Grand test 2 result", "open q-7", route};
        QTest::newRow("data only: no card") << false << false << "q-7" << true << QStringList{"open q-7", route};
        QTest::newRow("empty queue id: no tracking") << false << true << "" << true << QStringList{"toast Grand test 2 result", route};
        QTest::newRow("no queue key: no tracking") << false << true << "" << false << QStringList{"toast Grand test 2 result", route};
        QTest::newRow("mock running: open only") << true << true << "q-7" << true << QStringList{"open q-7"};
        QTest::newRow("mock running, no queue id") << true << true << "" << true << QStringList();
    }
    void foregroundMessage() {
        QFETCH(bool, mock);
        QFETCH(bool, notification);
        QFETCH(QString, queue);
        QFETCH(bool, queueKey);
        QFETCH(QStringList, events);
        auto firebase = start();
        seen_.events.clear();
        seen_.mock = mock;
        send({{"kind", "message"}, {"message", message(notification, queue, queueKey)}});
        QCOMPARE(seen_.events, events);
        if (seen_.toasts.isEmpty()) return;
        const FirebaseService::PushToast& t = seen_.toasts.first();
        QCOMPARE(QStringList({t.title, t.body, t.type, t.deepLink, t.imageUrl, t.actionLabel}),
                 QStringList({"Grand test 2 result", "You scored 142.", "mock_result", "morventazqd://mocks/grand-2",
                              "https://cdn.example.org/m.png", "See result"}));
        // A tap on the card reports the click of its queue item.
        QCOMPARE(bool(t.onTap), !queue.isEmpty());
        if (t.onTap) {
            t.onTap();
            QCOMPARE(seen_.events.last(), QStringLiteral("click q-7"));
        }
    }

    // An opened message (and the one that launched the app) counts as a tap: the click is
    // tracked and the link followed; a background message is routed without a tap.
    void openedInitialAndBackground() {
        plugin_.initial = message(true, "q-initial");
        auto firebase = start();
        QCOMPARE(seen_.events.mid(0, 3), (QStringList{"channels", "click q-initial", "route morventazqd://mocks/grand-2 tapped"}));
        seen_.events.clear();
        send({{"kind", "opened"}, {"message", message(false, "")}});
        QCOMPARE(seen_.events, QStringList{"route morventazqd://mocks/grand-2 tapped"});
        seen_.events.clear();
        send({{"kind", "background"}, {"message", message(true, "q-9")}});
        QTRY_COMPARE(seen_.events, QStringList{"route morventazqd://mocks/grand-2 foreground"});
        QVERIFY(seen_.toasts.isEmpty());
    }

    // Every data value is read as text, a missing one as "".
    void dataValuesAsText() {
        const PushMessage m = FirebaseService::messageFrom(QVariantMap{{"data", QVariantMap{{"queue_item_id", 42}, {"flag", true}}}});
        QCOMPARE(FirebaseService::dataText(m, "queue_item_id"), QStringLiteral("42"));
        QCOMPARE(FirebaseService::dataText(m, "flag"), QStringLiteral("true"));
        QCOMPARE(FirebaseService::dataText(m, "type"), QString());
        QVERIFY(!m.notification);
    }
};

REGISTER_TEST(FirebaseMessagingTest);
#include "firebase_messaging_test.moc"
