#include <QPointer>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QWebSocket>
#include <QWebSocketServer>

#include "app/services/notifications/notification_engagement_service.h"
#include "app/services/platform/platform_http.h"
#include "app/services/socket/in_app_push_socket_service.h"
#include "app/services/socket/socket_io_client.h"
#include "app/services/socket/socket_io_packet.h"
#include "tests/app/platform_services/platform_world.h"
#include "tests/support/test_registry.h"

using platform_testing::PlatformWorld;
using Answer = testing_support::FakeTransport::Answer;

namespace {

// A push server under the test's control: it answers the handshake with `openPacket`, lets the
// default namespace connect and sends whatever the test asks.
class HostileSocketServer : public QObject {
public:
    explicit HostileSocketServer(QByteArray open = R"(0{"sid":"s1","pingInterval":25000,"pingTimeout":20000})")
        : openPacket(std::move(open)) {
        server_.listen(QHostAddress::LocalHost, 0);
        connect(&server_, &QWebSocketServer::newConnection, this, [this] {
            QWebSocket* socket = server_.nextPendingConnection();
            socket->setParent(this);
            client = socket;
            ++connections;
            connect(socket, &QWebSocket::textMessageReceived, this, [socket](const QString& message) {
                if (message.startsWith(QLatin1String("40"))) socket->sendTextMessage(QStringLiteral("40"));
            });
            socket->sendTextMessage(QString::fromUtf8(openPacket));
        });
    }
    QUrl endpoint() const { return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(server_.serverPort())); }
    void send(const QByteArray& frame) {
        if (client) client->sendTextMessage(QString::fromUtf8(frame));
    }

    QByteArray openPacket;
    QPointer<QWebSocket> client;
    int connections = 0;

private:
    QWebSocketServer server_{QStringLiteral("hostile"), QWebSocketServer::NonSecureMode};
};

SocketIoClient::Options quickOptions() {
    SocketIoClient::Options options;
    options.reconnectionDelayMs = 50;
    options.reconnectionDelayMaxMs = 100;
    options.random = [] { return 0.0; };
    return options;
}

QByteArray pushFrame(const QString& queueItemId, int bodyBytes = 4) {
    return R"(42["inapp_push",{"title":"Live","queue_item_id":")" + queueItemId.toUtf8() + R"(","body":")" +
           QByteArray(bodyBytes, 'x') + "\"}]";
}

QByteArray discussionFrame(const QString& postId, int bodyBytes = 4) {
    return R"(42["discussion:new_post",{"question_id":"q1","post":{"_id":")" + postId.toUtf8() + R"(","content":")" +
           QByteArray(bodyBytes, 'x') + "\"}}]";
}

// A signed-in push service on the hostile server, real sockets and real time.
struct HostileDiscussionWorld {
    HostileDiscussionWorld() {
        world.signIn();
        Clock::setSource(nullptr);
        InAppPushSocketService::Dependencies deps;
        deps.endpoint = server.endpoint().toString();
        deps.engagement = &engagement;
        deps.inForeground = [] { return true; };
        deps.clientOptions = quickOptions();
        service = std::make_unique<InAppPushSocketService>(deps);
        service->connectAndRegister();
    }
    ~HostileDiscussionWorld() { service->disconnectForSignOut(); }
    QStringList postIds(const QList<QList<QVariant>>& spied) const {
        QStringList ids;
        for (const auto& args : spied) ids << json_kit::textForm(json_kit::valueAt(args[0].value<DiscussionLiveEvent>().post, "_id"));
        return ids;
    }

    PlatformWorld world;
    NotificationEngagementService engagement{PlatformHttp()};
    HostileSocketServer server;
    std::unique_ptr<InAppPushSocketService> service;
};

}  // namespace

// The push connection against a server that means harm: a giant message, a heartbeat that
// overflows, a flood of pushes.
class HostileSocketTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { Clock::setSource(nullptr); }

    // The heartbeat times of the handshake are range-checked one by one and added in 64 bits.
    void handshakeTimesAreRangeChecked_data() {
        QTest::addColumn<QByteArray>("open");
        QTest::addColumn<qint64>("interval");
        QTest::addColumn<qint64>("timeout");
        const qint64 cap = socket_io::kMaxHeartbeatPartMs;
        QTest::newRow("ordinary") << QByteArray(R"(0{"pingInterval":300,"pingTimeout":200})") << qint64(300) << qint64(200);
        QTest::newRow("largest ints") << QByteArray(R"(0{"pingInterval":2147483647,"pingTimeout":2147483647})") << cap << cap;
        QTest::newRow("past 64 bits") << QByteArray(R"(0{"pingInterval":18446744073709551615,"pingTimeout":1e300})") << cap << cap;
        QTest::newRow("negative") << QByteArray(R"(0{"pingInterval":-5,"pingTimeout":-2147483648})") << qint64(25000) << qint64(20000);
        QTest::newRow("texts") << QByteArray(R"(0{"pingInterval":"1000","pingTimeout":null})") << qint64(25000) << qint64(20000);
        QTest::newRow("reals") << QByteArray(R"(0{"pingInterval":2500.9,"pingTimeout":0})") << qint64(2500) << qint64(0);
    }
    void handshakeTimesAreRangeChecked() {
        QFETCH(QByteArray, open);
        QFETCH(qint64, interval);
        QFETCH(qint64, timeout);
        const auto info = socket_io::decodeOpen(open);
        QVERIFY(info);
        QCOMPARE(info->pingIntervalMs, interval);
        QCOMPARE(info->pingTimeoutMs, timeout);
        QCOMPARE(info->heartbeatWindowMs(), interval + timeout);
        QVERIFY(info->heartbeatWindowMs() >= 0);
    }

    // A handshake asking for the largest heartbeat times keeps the connection: the sum used to
    // wrap to a negative time, so the watch fired at once and the client reconnected every 2 s.
    void anOverflowingHeartbeatKeepsTheConnection() {
        HostileSocketServer server(R"(0{"sid":"s1","pingInterval":2147483647,"pingTimeout":2147483647})");
        SocketIoClient client(server.endpoint(), quickOptions());
        QSignalSpy lost(&client, &SocketIoClient::disconnected);
        client.start();
        QTRY_VERIFY_WITH_TIMEOUT(client.isConnected(), 5000);
        QTest::qWait(800);
        QVERIFY(client.isConnected());
        QCOMPARE(lost.size(), 0);
        QCOMPARE(server.connections, 1);
    }

    // A message larger than any HTTP reply the program takes is dropped with its connection and
    // logged; the client reconnects and reads the next ordinary message.
    void anOversizedMessageIsDropped() {
        HostileSocketServer server;
        SocketIoClient client(server.endpoint(), quickOptions());
        QStringList received;  // the queue item of each push that arrived
        connect(&client, &SocketIoClient::event, this, [&received](const QString&, const Json& args) {
            received << json_kit::textForm(json_kit::valueAt(args.empty() ? Json() : args[0], "queue_item_id"));
        });
        client.start();
        QTRY_VERIFY_WITH_TIMEOUT(client.isConnected(), 5000);

        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("bytes was dropped with its connection")));
        server.send(pushFrame(QStringLiteral("giant"), int(kMaxReplyBytes)));
        QTRY_COMPARE_WITH_TIMEOUT(server.connections, 2, 20000);
        QTRY_VERIFY_WITH_TIMEOUT(client.isConnected(), 5000);
        server.send(pushFrame(QStringLiteral("small")));
        QTRY_COMPARE_WITH_TIMEOUT(received.size(), 1, 5000);
        QCOMPARE(received, QStringList{QStringLiteral("small")});
    }

    // Hundreds of pushes in a burst are all shown, but only so many openings a minute are
    // reported to the server.
    void aFloodOfPushesDoesNotFloodTheServer() {
        PlatformWorld world;
        world.signIn();
        Clock::setSource(nullptr);  // real sockets, real time
        const QString trackPath = PlatformWorld::path(QStringLiteral("/user/notification/track-open"));
        world.net().on("POST", trackPath, Answer::json(200, "{}"));
        NotificationEngagementService engagement{PlatformHttp()};
        HostileSocketServer server;
        InAppPushSocketService::Dependencies deps;
        deps.endpoint = server.endpoint().toString();
        deps.engagement = &engagement;
        deps.inForeground = [] { return true; };
        deps.clientOptions = quickOptions();
        InAppPushSocketService service(deps);
        QSignalSpy pushes(&service, &InAppPushSocketService::inAppPush);
        service.connectAndRegister();
        QTRY_VERIFY_WITH_TIMEOUT(service.isConnected(), 5000);

        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("pushes this minute: their openings are not reported")));
        constexpr int kFlood = 300;
        for (int i = 0; i < kFlood; ++i) server.send(pushFrame(QStringLiteral("q-%1").arg(i)));
        QTRY_COMPARE_WITH_TIMEOUT(pushes.size(), kFlood, 10000);
        QTest::qWait(200);
        QCOMPARE(world.net().count("POST", trackPath), InAppPushSocketService::kMaxTrackedOpensPerMinute);
        service.disconnectForSignOut();
    }

    // Unknown, malformed and half-formed events are dropped one by one: the connection stays
    // and the next good event arrives.
    void unknownAndMalformedEventsAreDropped() {
        HostileDiscussionWorld w;
        QSignalSpy events(w.service.get(), &InAppPushSocketService::discussionEvent);
        QTRY_VERIFY_WITH_TIMEOUT(w.service->isConnected(), 5000);
        const QList<QByteArray> junk{
            R"(42["discussion:unknown_kind",{"question_id":"q1","post_id":"p"}])",
            R"(42["discussion:new_post",{"question_id":"q1","post":"text"}])",
            R"(42["discussion:new_post",{"post":{"_id":"no-question"}}])",
            R"(42["discussion:ai_chunk","not a map"])",
            R"(42["discussion:new_post"])",
            R"(42[7,{"question_id":"q1"}])",
            R"(42{"discussion:new_post":1})",
            R"(42["discussion:new_post",{"question_id":)",
            "42", "4", "9xyz", "",
            R"(43/other,["discussion:new_post",{"question_id":"q1","post":{"_id":"other-nsp"}}])",
        };
        for (const QByteArray& frame : junk) w.server.send(frame);
        w.server.send(discussionFrame(QStringLiteral("good")));
        QTRY_VERIFY_WITH_TIMEOUT(!events.isEmpty(), 5000);
        QTest::qWait(100);
        QCOMPARE(w.postIds(events), QStringList{QStringLiteral("good")});
        QVERIFY(w.service->isConnected());
        QCOMPARE(w.server.connections, 1);
    }

    // A discussion event of megabytes is far past any post: it goes with its connection, the
    // client comes back and reads the next one.
    void anOversizedDiscussionEventIsDropped() {
        HostileDiscussionWorld w;
        QSignalSpy events(w.service.get(), &InAppPushSocketService::discussionEvent);
        QTRY_VERIFY_WITH_TIMEOUT(w.service->isConnected(), 5000);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("bytes was dropped with its connection")));
        w.server.send(discussionFrame(QStringLiteral("giant"), int(SocketIoClient::kMaxSocketMessageBytes) + 1));
        QTRY_COMPARE_WITH_TIMEOUT(w.server.connections, 2, 20000);
        QTRY_VERIFY_WITH_TIMEOUT(w.service->isConnected(), 5000);
        w.server.send(discussionFrame(QStringLiteral("small")));
        QTRY_COMPARE_WITH_TIMEOUT(events.size(), 1, 5000);
        QCOMPARE(w.postIds(events), QStringList{QStringLiteral("small")});
    }

    // A flood of discussion events reaches the threads only up to the second's budget; the
    // rest are not lost: one catch-up asks the threads to read again.
    void aFloodOfDiscussionEventsIsCutAndCaughtUp() {
        HostileDiscussionWorld w;
        QSignalSpy events(w.service.get(), &InAppPushSocketService::discussionEvent);
        QSignalSpy catchUps(w.service.get(), &InAppPushSocketService::reconnected);
        QTRY_VERIFY_WITH_TIMEOUT(w.service->isConnected(), 5000);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("discussion events this second")));
        constexpr int kFlood = 2000;
        for (int i = 0; i < kFlood; ++i) w.server.send(discussionFrame(QStringLiteral("p-%1").arg(i)));
        QTRY_VERIFY_WITH_TIMEOUT(catchUps.size() >= 1, 5000);
        QTest::qWait(300);
        QVERIFY2(events.size() >= InAppPushSocketService::kMaxDiscussionEventsPerSecond, qPrintable(QString::number(events.size())));
        QVERIFY2(events.size() < kFlood / 2, qPrintable(QString::number(events.size())));
        QVERIFY(w.service->isConnected());
    }
};

REGISTER_TEST(HostileSocketTest);
#include "hostile_socket_test.moc"
