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
#include "tests/support/hostile_socket_server.h"
#include "tests/support/test_registry.h"

using platform_testing::PlatformWorld;
using Answer = testing_support::FakeTransport::Answer;
using testing_support::HostileSocketServer;

namespace {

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
// overflows, floods of pushes and pings, connections broken at every handshake.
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

    // A flood of pushes shows so many a minute and drops the rest before any card is built or
    // any opening reported; the next minute shows pushes again.
    void aFloodOfPushesIsDroppedBeforeAnyCard() {
        VirtualClock clock;  // outlives the world, which points the time back at its own clock
        PlatformWorld world;
        world.signIn();
        // The minute moves only when the test says; sockets and requests run at once.
        clock.setNowMs(world.clock().nowMs());
        Clock::setSource(&clock);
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
        QSignalSpy discussion(&service, &InAppPushSocketService::discussionEvent);
        service.connectAndRegister();
        QTRY_VERIFY_WITH_TIMEOUT(service.isConnected(), 5000);

        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("pushes this minute: the rest are not shown")));
        constexpr int kFlood = 5000;
        for (int i = 0; i < kFlood; ++i) server.send(pushFrame(QStringLiteral("q-%1").arg(i)));
        // Frames arrive in order: once this one is read, so is the flood.
        server.send(discussionFrame(QStringLiteral("after-the-flood")));
        QTRY_COMPARE_WITH_TIMEOUT(discussion.size(), 1, 20000);
        QCOMPARE(pushes.size(), InAppPushSocketService::kMaxPushesPerMinute);
        QTRY_COMPARE(world.net().count("POST", trackPath), InAppPushSocketService::kMaxPushesPerMinute);

        clock.setNowMs(clock.nowMs() + 60'000);
        server.send(pushFrame(QStringLiteral("next-minute")));
        QTRY_COMPARE_WITH_TIMEOUT(pushes.size(), InAppPushSocketService::kMaxPushesPerMinute + 1, 5000);
        QCOMPARE(pushes.last()[0].value<InAppPushMessage>().queueItemId, QStringLiteral("next-minute"));
        service.disconnectForSignOut();
    }

    // A flood of heartbeat pings is answered ping by ping but watched by one timer, not one a
    // ping; the watch still ends a connection whose heartbeat then stops.
    void aPingFloodHoldsOneWatch() {
        VirtualClock clock;
        Clock::setSource(&clock);
        HostileSocketServer server;
        SocketIoClient client(server.endpoint(), quickOptions());
        QSignalSpy lost(&client, &SocketIoClient::disconnected);
        client.start();
        QTRY_VERIFY_WITH_TIMEOUT(client.isConnected(), 5000);
        constexpr int kPings = 20000;
        for (int i = 0; i < kPings; ++i) server.send("2");
        QTRY_COMPARE_WITH_TIMEOUT(server.pongs, kPings, 20000);
        // The connect time-out of the try and the heartbeat watch.
        QVERIFY2(clock.pendingTimers() <= 2, qPrintable(QString::number(clock.pendingTimers())));
        QVERIFY(client.isConnected());
        clock.advance(45000);  // the handshake's ping interval and time-out with no ping since
        QCOMPARE(lost.size(), 1);
        QCOMPARE(lost.first().first().toString(), QStringLiteral("ping timeout"));
    }

    // A server that breaks every connection right after its handshake is tried again with ever
    // longer pauses, across the handshakes; one whose connection lasted starts over.
    void reconnectsBackOffAcrossHandshakes_data() {
        QTest::addColumn<QString>("misbehaviour");
        QTest::addColumn<qint64>("stableMs");
        QTest::addColumn<QList<int>>("attempts");
        QTest::addColumn<QList<qint64>>("delays");
        const QList<int> growing{1, 2, 3, 4, 5};
        const QList<qint64> doubling{20, 40, 80, 160, 320};
        QTest::newRow("an oversized message") << QStringLiteral("oversized") << qint64(30000) << growing << doubling;
        QTest::newRow("an engine close") << QStringLiteral("close") << qint64(30000) << growing << doubling;
        QTest::newRow("a namespace disconnect") << QStringLiteral("disconnect") << qint64(30000) << growing << doubling;
        QTest::newRow("connections that lasted") << QStringLiteral("close") << qint64(0) << QList<int>{1, 1, 1, 1, 1}
                                                  << QList<qint64>{20, 20, 20, 20, 20};
    }
    void reconnectsBackOffAcrossHandshakes() {
        QFETCH(QString, misbehaviour);
        QFETCH(qint64, stableMs);
        QFETCH(QList<int>, attempts);
        QFETCH(QList<qint64>, delays);
        Clock::setSource(nullptr);
        HostileSocketServer server;
        server.afterConnect = [misbehaviour](QWebSocket* socket) {
            if (misbehaviour == QLatin1String("oversized")) socket->sendTextMessage(QString(int(SocketIoClient::kMaxSocketMessageBytes) + 1, QLatin1Char('x')));
            else if (misbehaviour == QLatin1String("close")) socket->sendTextMessage(QStringLiteral("1"));
            else socket->sendTextMessage(QStringLiteral("41"));
        };
        SocketIoClient::Options options = quickOptions();
        options.reconnectionDelayMs = 20;
        options.reconnectionDelayMaxMs = 10000;
        options.stableConnectionMs = stableMs;
        SocketIoClient client(server.endpoint(), options);
        QSignalSpy scheduled(&client, &SocketIoClient::reconnectScheduled);
        if (misbehaviour == QLatin1String("oversized"))
            for (int i = 0; i < attempts.size(); ++i) QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("bytes was dropped with its connection")));
        client.start();
        QTRY_VERIFY_WITH_TIMEOUT(scheduled.size() >= attempts.size(), 20000);
        client.stop();
        QList<int> seenAttempts;
        QList<qint64> seenDelays;
        for (int i = 0; i < attempts.size(); ++i) {
            seenDelays << scheduled[i][0].toLongLong();
            seenAttempts << scheduled[i][1].toInt();
        }
        QCOMPARE(seenAttempts, attempts);
        QCOMPARE(seenDelays, delays);
        QVERIFY(server.connections >= attempts.size());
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
