#include <QSignalSpy>
#include <QTest>
#include <stdexcept>

#include "app/helpers/http/resilient_http_shim.h"
#include "app/services/notifications/notification_engagement_service.h"
#include "app/services/socket/in_app_push_socket_service.h"
#include "app/services/socket/reconnect_backoff.h"
#include "app/services/socket/socket_io_packet.h"
#include "app/services/storage/preferences.h"
#include "tests/app/platform_services/platform_world.h"
#include "tests/app/storage_services/log_capture.h"
#include "tests/support/sandbox_process.h"
#include "tests/support/test_registry.h"

using platform_testing::PlatformWorld;
using testing_support::awaitTask;
using testing_support::SandboxProcess;

namespace {
QString jwt(const QByteArray& payload) {
    return QStringLiteral("eyJhbGciOiJIUzI1NiJ9.") + QString::fromLatin1(payload.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals)) +
           QStringLiteral(".sig");
}
}  // namespace

// The push connection: its framing, its reconnection schedule, the user named by a token, and
// the whole road against the sandbox's Socket.IO server (register, rooms, discussion events,
// in-app pushes and their ack, reconnection, sign-out).
class PushSocketTest : public QObject {
    Q_OBJECT
    std::unique_ptr<PlatformWorld> world_;

private slots:
    void init() { world_ = std::make_unique<PlatformWorld>(); }
    void cleanup() { world_.reset(); }

    void framesDecode_data() {
        QTest::addColumn<QByteArray>("frame");
        QTest::addColumn<int>("type");  // -1: not a packet
        QTest::addColumn<QString>("nsp");
        QTest::addColumn<int>("ackId");  // -1: none
        QTest::addColumn<QByteArray>("data");
        QTest::newRow("connect") << QByteArray("40") << int('0') << "/" << -1 << QByteArray("null");
        QTest::newRow("connect with sid") << QByteArray(R"(40{"sid":"x"})") << int('0') << "/" << -1 << QByteArray(R"({"sid":"x"})");
        QTest::newRow("event") << QByteArray(R"(42["inapp_push",{"title":"Hi"}])") << int('2') << "/" << -1
                               << QByteArray(R"(["inapp_push",{"title":"Hi"}])");
        QTest::newRow("event with ack") << QByteArray(R"(4212["a"])") << int('2') << "/" << 12 << QByteArray(R"(["a"])");
        QTest::newRow("namespace") << QByteArray(R"(42/chat,7["a"])") << int('2') << "/chat" << 7 << QByteArray(R"(["a"])");
        QTest::newRow("ack") << QByteArray(R"(433[{"ok":true}])") << int('3') << "/" << 3 << QByteArray(R"([{"ok":true}])");
        QTest::newRow("ping is not a packet") << QByteArray("2") << -1 << "" << -1 << QByteArray();
        QTest::newRow("unknown type") << QByteArray("49[]") << -1 << "" << -1 << QByteArray();
        QTest::newRow("broken JSON") << QByteArray(R"(42["a",)") << -1 << "" << -1 << QByteArray();
    }
    void framesDecode() {
        QFETCH(QByteArray, frame);
        QFETCH(int, type);
        QFETCH(QString, nsp);
        QFETCH(int, ackId);
        QFETCH(QByteArray, data);
        const auto packet = socket_io::decode(frame);
        QCOMPARE(packet.has_value(), type >= 0);
        if (!packet) return;
        QCOMPARE(int(packet->type), type);
        QCOMPARE(packet->nsp, nsp);
        QCOMPARE(packet->ackId.value_or(-1), ackId);
        QVERIFY(packet->data == json_kit::parse(data));
        QVERIFY(socket_io::decode(socket_io::encode(*packet))->data == packet->data);  // round trip
    }

    // Doubling from 2 s up to the 30 s cap, each spread by up to half of itself: the draw picks
    // both the size and the direction of the spread.
    void theReconnectionSchedule_data() {
        QTest::addColumn<double>("draw");
        QTest::addColumn<QList<qint64>>("delays");
        QTest::newRow("no spread") << 0.0 << QList<qint64>{2000, 4000, 8000, 16000, 30000, 30000};
        QTest::newRow("even tenth shortens") << 0.25 << QList<qint64>{1750, 3500, 7000, 14000, 28000, 30000};
        QTest::newRow("odd tenth lengthens") << 0.1 << QList<qint64>{2100, 4200, 8400, 16800, 30000, 30000};
        QTest::newRow("largest lengthening") << 0.99 << QList<qint64>{2990, 5980, 11960, 23920, 30000, 30000};
    }
    void theReconnectionSchedule() {
        QFETCH(double, draw);
        QFETCH(QList<qint64>, delays);
        ReconnectBackoff backoff(2000, 30000, 0.5, [draw] { return draw; });
        QList<qint64> got;
        for (int i = 0; i < delays.size(); ++i) got.append(backoff.next());
        QCOMPARE(got, delays);
        backoff.reset();
        QCOMPARE(backoff.next(), delays.first());
    }

    void theSocketUserOfAToken_data() {
        QTest::addColumn<QString>("token");
        QTest::addColumn<QString>("user");  // empty: none
        QTest::newRow("key claim") << jwt(R"({"key":"u42:session:9","_id":"other"})") << "u42";
        QTest::newRow("_id claim") << jwt(R"({"_id":"u7"})") << "u7";
        QTest::newRow("numeric id") << jwt(R"({"id":17})") << "17";
        QTest::newRow("user_id last") << jwt(R"({"userId":"","user_id":"u9"})") << "u9";
        QTest::newRow("22-character payload") << jwt(R"({"_id":"abcdefg"})") << "abcdefg";
        QTest::newRow("no claims") << jwt(R"({"exp":1})") << "";
        QTest::newRow("not a JWT") << "opaque-token" << "";
        QTest::newRow("payload not JSON") << "a.bm90IGpzb24.c" << "";
        QTest::newRow("empty") << "" << "";
    }
    void theSocketUserOfAToken() {
        QFETCH(QString, token);
        QFETCH(QString, user);
        QCOMPARE(InAppPushSocketService::userIdFromJwt(token).value_or(QString()), user);
    }

    void discussionEventsAreDecoded_data() {
        QTest::addColumn<QString>("event");
        QTest::addColumn<QByteArray>("payload");
        QTest::addColumn<bool>("kept");
        QTest::addColumn<bool>("post");
        QTest::newRow("new post") << "discussion:new_post" << QByteArray(R"({"question_id":5,"post":{"_id":"p"}})") << true << true;
        QTest::newRow("post not an object") << "discussion:new_post" << QByteArray(R"({"question_id":"q","post":"p"})") << false << false;
        QTest::newRow("chunk") << "discussion:ai_chunk" << QByteArray(R"({"question_id":"q","post_id":"p","delta":"x"})") << true << false;
        QTest::newRow("chunk without question") << "discussion:ai_chunk" << QByteArray(R"({"post_id":"p"})") << false << false;
        QTest::newRow("not an object") << "discussion:poll_voted" << QByteArray(R"([1])") << false << false;
    }
    void discussionEventsAreDecoded() {
        QFETCH(QString, event);
        QFETCH(QByteArray, payload);
        QFETCH(bool, kept);
        QFETCH(bool, post);
        const auto decoded = discussion_events::decode(event, json_kit::parse(payload));
        QCOMPARE(decoded.has_value(), kept);
        if (!decoded) return;
        QCOMPARE(decoded->post.empty(), !post);
        QCOMPARE(decoded->meta.empty(), post);
        if (!post) QVERIFY(decoded->meta == json_kit::parse(payload));
    }

    // Against the sandbox: sign in, connect, join a room, receive a discussion event and an
    // in-app push, acknowledge it, survive the server dropping the connection, and close at
    // sign-out.
    void theWholeRoadAgainstTheSandbox() {
        world_->useRealNetwork();
        world_->clock().setAutoAdvance(false);
        Clock::setSource(nullptr);  // real connections, real time
        SandboxProcess sandbox;
        QVERIFY(sandbox.start({QStringLiteral("--socket-ping-ms"), QStringLiteral("400")}));
        const QString base = sandbox.baseUrl().toString();
        auto post = [&](const QString& path, const Json& body) {
            return json_kit::parse(awaitTask(resilient_http_shim::post(QUrl(base + path), HttpHeaders{{"Content-Type", "application/json"}},
                                                                       QByteArray::fromStdString(body.dump())))
                                       .body);
        };
        // Sign in as the demo student to get a real token.
        const Json signIn = post(QStringLiteral("/api/user/LoginWithOtp"), Json{{"email", "demo.student@pelskora.test"}, {"userOTP", "1234"}});
        const QString token = json_kit::textForm(json_kit::valueAt(signIn, "token"));
        QVERIFY2(!token.isEmpty(), signIn.dump().c_str());
        world_->signIn(token, QStringLiteral("u-demo"));

        InAppPushSocketService::Dependencies deps;
        deps.endpoint = base;
        bool foreground = true;
        QStringList toasts;
        deps.inForeground = [&foreground] { return foreground; };
        deps.showDesktopToast = [&toasts](int n, const InAppPushMessage& p) {
            if (p.title == QLatin1String("Refused")) throw std::runtime_error("the desktop refused the notification");
            toasts << QStringLiteral("%1 %2").arg(n).arg(p.title);
        };
        deps.clientOptions.reconnectionDelayMs = 100;
        deps.clientOptions.reconnectionDelayMaxMs = 400;
        InAppPushSocketService service(deps);
        QSignalSpy connected(&service, &InAppPushSocketService::connectedChanged);
        QSignalSpy events(&service, &InAppPushSocketService::discussionEvent);
        QSignalSpy pushes(&service, &InAppPushSocketService::inAppPush);
        QSignalSpy reconnected(&service, &InAppPushSocketService::reconnected);

        QVERIFY(!service.joinDiscussion(QStringLiteral("Q-101")));  // remembered for the connect
        service.connectAndRegister();
        QTRY_VERIFY_WITH_TIMEOUT(service.isConnected(), 10000);
        service.connectAndRegister();  // same user, connected: nothing new
        // Emits once the room has a member (the join may still be on its way, or the connection
        // may be coming back after a ping answered late on a busy machine), never twice.
        auto emitWhenJoined = [&](const char* room, const char* event, const Json& data) {
            for (int i = 0; i < 50; ++i) {
                const Json reply = post(QStringLiteral("/__sandbox/socket/emit"), Json{{"room", room}, {"event", event}, {"data", data}});
                if (json_kit::textForm(reply["data"]["delivered"]) != QLatin1String("0")) return true;
                QTest::qWait(100);
            }
            return false;
        };
        QVERIFY(emitWhenJoined("discussion:Q-101", "discussion:new_post", Json{{"question_id", "Q-101"}, {"post", {{"_id", "p1"}}}}));
        QTRY_COMPARE_WITH_TIMEOUT(events.size(), 1, 5000);
        const auto event = events[0][0].value<DiscussionLiveEvent>();
        QCOMPARE(event.type, QStringLiteral("new_post"));
        QCOMPARE(event.questionId, QStringLiteral("Q-101"));

        QVERIFY(emitWhenJoined("user:u-demo", "inapp_push", Json{{"title", "Mock is live"}, {"queue_item_id", "q-9"}}));
        QTRY_COMPARE_WITH_TIMEOUT(pushes.size(), 1, 5000);
        const auto push = pushes[0][0].value<InAppPushMessage>();
        QCOMPARE(push.type, QStringLiteral("inapp_push"));
        service.pushTapped(push);
        QTRY_VERIFY_WITH_TIMEOUT(sandbox.drainOutput().contains(QLatin1String("in-app push q-9 acknowledged")), 5000);
        QVERIFY(toasts.isEmpty());  // in front: the card only
        // In the background a push with a text also shows as a desktop notification; one with
        // neither title nor body does not.
        foreground = false;
        QVERIFY(emitWhenJoined("user:u-demo", "inapp_push", Json{{"queue_item_id", "q-10"}}));
        QVERIFY(emitWhenJoined("user:u-demo", "inapp_push", Json{{"title", "Results out"}}));
        QTRY_COMPARE_WITH_TIMEOUT(pushes.size(), 3, 5000);
        QCOMPARE(toasts, QStringList{"1 Results out"});
        // A notification the desktop refuses is logged; the connection and the next push go on.
        {
            const storage_services_testing::LogCapture log(QStringLiteral("[in-app push socket] render failed: "));
            QVERIFY(emitWhenJoined("user:u-demo", "inapp_push", Json{{"title", "Refused"}}));
            QVERIFY(emitWhenJoined("user:u-demo", "inapp_push", Json{{"title", "After"}}));
            QTRY_COMPARE_WITH_TIMEOUT(pushes.size(), 5, 5000);
            QCOMPARE(log.lines(), QStringList{"[in-app push socket] render failed: the desktop refused the notification"});
            QCOMPARE(toasts, (QStringList{"1 Results out", "3 After"}));
            QVERIFY(service.isConnected());
        }
        foreground = true;

        // The server drops every connection: the client comes back, registers and re-joins.
        post(QStringLiteral("/__sandbox/socket/drop"), Json::object());
        QTRY_COMPARE_WITH_TIMEOUT(reconnected.size(), 1, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(service.isConnected(), 10000);
        QVERIFY(emitWhenJoined("discussion:Q-101", "discussion:ai_chunk", Json{{"question_id", "Q-101"}, {"post_id", "p1"}, {"delta", "x"}}));
        QTRY_COMPARE_WITH_TIMEOUT(events.size(), 2, 5000);
        QCOMPARE(events[1][0].value<DiscussionLiveEvent>().meta["delta"].get<std::string>(), "x");

        service.disconnectForSignOut();
        QVERIFY(!service.isConnected());
        QTRY_COMPARE_WITH_TIMEOUT(json_kit::textForm(post(QStringLiteral("/__sandbox/socket/emit"),
                                                          Json{{"room", "user:u-demo"}, {"event", "inapp_push"}, {"data", Json::object()}})["data"]["delivered"]),
                                  QStringLiteral("0"), 5000);

        // Signed in again, on a new connection: the card of a push the closed one delivered is
        // not acknowledged on it; one this connection delivered is.
        service.connectAndRegister();
        QTRY_VERIFY_WITH_TIMEOUT(service.isConnected(), 10000);
        const qsizetype before = sandbox.drainOutput().size();  // the sandbox's output so far
        service.pushTapped(push);
        QVERIFY(emitWhenJoined("user:u-demo", "inapp_push", Json{{"title", "New one"}, {"queue_item_id", "q-11"}}));
        QTRY_COMPARE_WITH_TIMEOUT(pushes.size(), 6, 5000);
        service.pushTapped(pushes[5][0].value<InAppPushMessage>());
        QTRY_VERIFY_WITH_TIMEOUT(sandbox.drainOutput().mid(before).contains(QLatin1String("in-app push q-11 acknowledged")), 5000);
        QVERIFY(!sandbox.output().mid(before).contains(QLatin1String("in-app push q-9 acknowledged")));
    }

    // A token the server did not issue reaches no user's room: rooms follow the verified token
    // only, and the sandbox refuses the connection outright.
    void aForgedTokenJoinsNoUserRoom() {
        world_->useRealNetwork();
        Clock::setSource(nullptr);
        SandboxProcess sandbox;
        QVERIFY(sandbox.start());
        Preferences::instance().setString(QStringLiteral("token"), jwt(R"({"_id":"u-demo"})"));
        InAppPushSocketService::Dependencies deps;
        deps.endpoint = sandbox.baseUrl().toString();
        deps.clientOptions.reconnectionDelayMs = 100;
        deps.clientOptions.reconnectionDelayMaxMs = 200;
        InAppPushSocketService service(deps);
        service.connectAndRegister();
        QCOMPARE(service.socketUserId(), QStringLiteral("u-demo"));  // named by the unverified payload …
        QTest::qWait(1500);
        QVERIFY(!service.isConnected());
        const Json delivered = json_kit::parse(
            awaitTask(resilient_http_shim::post(QUrl(sandbox.baseUrl().toString() + QStringLiteral("/__sandbox/socket/emit")),
                                                HttpHeaders{{"Content-Type", "application/json"}},
                                                R"({"room":"user:u-demo","event":"inapp_push","data":{}})"))
                .body);
        QCOMPARE(json_kit::textForm(delivered["data"]["delivered"]), QStringLiteral("0"));  // … but the server put it in no room
    }
};

REGISTER_TEST(PushSocketTest);
#include "push_socket_test.moc"
