/*
 * Drives the sandbox's Socket.IO endpoint with raw frames, so each packet prefix is checked as it
 * travels on the wire. One sandbox process, started before the first test, serves them all; each
 * test opens its own session over long-polling, WebSocket or both. WebSocket frames reach WsClient
 * through the event loop and queue there until next() takes them in order of arrival, while
 * payload() cuts off the prefix and parses the JSON behind it. Within a test the order is fixed:
 * the handshake frame is read first, then "40" joins the namespace, and only then do events flow.
 */
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>
#include <QWebSocket>

#include "tests/sandbox/sandbox_http.h"
#include "tests/support/sandbox_process.h"
#include "tests/support/test_registry.h"

using namespace sandbox_tests;

namespace {

// A WebSocket that collects text frames so a test can wait for the next one.
class WsClient {
public:
    WsClient() {
        QObject::connect(&socket, &QWebSocket::textMessageReceived, [this](const QString& m) { frames << m.toUtf8(); });
    }
    // False when no connection came within five seconds. The spy is in place before the socket
    // opens, and wait() runs the event loop the connection needs.
    bool open(const QUrl& url) {
        QSignalSpy connected(&socket, &QWebSocket::connected);
        socket.open(url);
        return connected.wait(5000);
    }
    // The next frame, skipping heartbeats unless asked for; empty when none came in time.
    QByteArray next(int timeoutMs = 3000, bool skipPings = true) {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < timeoutMs) {
            // Returns at the first frame that counts and leaves later ones queued for the next
            // call, so a burst of frames is read one by one without loss.
            while (!frames.isEmpty()) {
                const QByteArray f = frames.takeFirst();
                if (!(skipPings && f == "2")) return f;
            }
            // Frames arrive only while the event loop runs; a plain sleep here would leave the
            // queue empty until the time-out.
            QTest::qWait(10);
        }
        return {};
    }
    void send(const QByteArray& frame) { socket.sendTextMessage(QString::fromUtf8(frame)); }

    QWebSocket socket;
    QList<QByteArray> frames;
};

// The query is appended straight after "transport=websocket", so it must be empty or begin with
// '&', as in "&sid=abc".
QUrl wsUrl(const testing_support::SandboxProcess& sandbox, const QString& query) {
    return QUrl(QStringLiteral("ws://127.0.0.1:%1/socket.io/?EIO=4&transport=websocket%2").arg(sandbox.port()).arg(query));
}

// `skip` is the length of the packet prefix: 1 for "0{...}", 2 for "40{...}" or "42[...]". Parsing
// does not throw: text that is no JSON gives a discarded value, which then fails the caller's
// checks.
Json payload(const QByteArray& frame, int skip) { return Json::parse(frame.mid(skip).toStdString(), nullptr, false); }

}  // namespace

// The Socket.IO endpoint as the app's client library speaks it: Engine.IO 4 handshakes over
// long-polling and WebSocket, the namespace connect, events with acks, rooms and heartbeats.
class SocketIoTest : public QObject {
    Q_OBJECT
private slots:
    // A 300 ms ping keeps the heartbeat test short. It also means pings can land between any two
    // frames of the other tests, which is why next() skips them by default.
    void initTestCase() { QVERIFY(sandbox.start({QStringLiteral("--socket-ping-ms"), QStringLiteral("300")})); }

    void pollingHandshakeThenConnectAndReceive() {
        SandboxHttp http(sandbox.baseUrl());
        const HttpResult open = http.get(QStringLiteral("/socket.io/?EIO=4&transport=polling"));
        QCOMPARE(open.status, 200);
        QVERIFY(open.body.startsWith('0'));
        const Json handshake = payload(open.body, 1);
        QVERIFY(handshake["sid"].is_string());
        // Over polling the handshake offers the upgrade to WebSocket; a session opened on a
        // WebSocket has nothing left to offer, so its list is empty.
        QVERIFY(handshake["upgrades"] == Json::array({"websocket"}));
        QCOMPARE(handshake["pingInterval"].get<int>(), 300);
        QVERIFY(handshake["pingTimeout"].is_number_integer());
        QVERIFY(handshake["maxPayload"].get<int>() > 0);

        const QString sid = QString::fromStdString(handshake["sid"].get<std::string>());
        const QString session = QStringLiteral("/socket.io/?EIO=4&transport=polling&sid=") + sid;
        // "40" is an Engine.IO message (4) holding a Socket.IO connect (0). The POST is answered
        // with a bare "ok"; the connect answer waits for the session's next GET.
        QCOMPARE(http.send("POST", session, "40").body, QByteArray("ok"));
        const HttpResult connected = http.get(session);
        QVERIFY2(connected.body.startsWith("40{"), connected.body.constData());
        QVERIFY(payload(connected.body, 2)["sid"].is_string());
    }

    void pollingErrors_data() {
        QTest::addColumn<QString>("query");
        QTest::addColumn<int>("code");
        QTest::newRow("old protocol") << QStringLiteral("EIO=3&transport=polling") << 5;
        QTest::newRow("unknown session") << QStringLiteral("EIO=4&transport=polling&sid=nope") << 1;
        QTest::newRow("unknown transport") << QStringLiteral("EIO=4&transport=carrier-pigeon") << 0;
    }
    // Each bad request gets status 400, so only the code in the JSON body tells the causes apart.
    void pollingErrors() {
        QFETCH(QString, query);
        QFETCH(int, code);
        SandboxHttp http(sandbox.baseUrl());
        const HttpResult r = http.get(QStringLiteral("/socket.io/?") + query);
        QCOMPARE(r.status, 400);
        QCOMPARE(r.json()["code"].get<int>(), code);
    }

    void websocketRoundTripWithRoomsAndAcks() {
        WsClient ws;
        QVERIFY(ws.open(wsUrl(sandbox, {})));
        const QByteArray open = ws.next();
        QVERIFY2(open.startsWith("0{"), open.constData());
        QVERIFY(payload(open, 1)["upgrades"] == Json::array());
        ws.send("40");
        QVERIFY(ws.next().startsWith("40{\"sid\""));

        // "42" is an event without an ack id, so the reply comes as an event of its own,
        // "join_discussion_ack", with its name at index 0 and its data at index 1.
        ws.send(R"(42["join_discussion",{"question_id":"q-77"}])");
        const Json joined = payload(ws.next(), 2);
        QCOMPARE(joined[0].get<std::string>(), std::string("join_discussion_ack"));
        QCOMPARE(joined[1]["room"].get<std::string>(), std::string("discussion:q-77"));
        QCOMPARE(joined[1]["mode"].get<std::string>(), std::string("read_only_unauth"));  // no token given

        SandboxHttp http(sandbox.baseUrl());
        const Json emitBody{{"room", "discussion:q-77"}, {"event", "discussion:new_post"},
                        {"data", {{"question_id", "q-77"}, {"post", {{"_id", "p1"}}}}}};
        // "delivered" counts the sockets reached in the room: 1 while this client is in it, 0
        // after it has left.
        QCOMPARE(http.postJson(QStringLiteral("/__sandbox/socket/emit"), emitBody).json()["data"]["delivered"].get<int>(), 1);
        const Json pushed = payload(ws.next(), 2);
        QCOMPARE(pushed[0].get<std::string>(), std::string("discussion:new_post"));
        QCOMPARE(pushed[1]["post"]["_id"].get<std::string>(), std::string("p1"));

        ws.send(R"(427["leave_discussion",{"question_id":"q-77"}])");
        // The 7 after "42" is an ack id, returned in the "437[" reply. Reading that reply before
        // the next emit makes sure the leave has been handled.
        QVERIFY(ws.next().startsWith("437[{\"ok\":true"));
        QCOMPARE(http.postJson(QStringLiteral("/__sandbox/socket/emit"), emitBody).json()["data"]["delivered"].get<int>(), 0);
    }

    // A session continued on another device: the account's room hears where it went, naming
    // the device it left so that only that one reacts.
    void anAcceptedHandoffTellsTheSourceDevice() {
        SandboxHttp http(sandbox.baseUrl());
        const HttpResult signIn = http.postJson(QStringLiteral("/api/user/LoginWithOtp2"), Json{{"phone", "9876500001"}, {"userOTP", "1234"}});
        const QByteArray token = QByteArray::fromStdString(signIn.json().value("token", std::string()));
        QVERIFY(!token.isEmpty());
        WsClient ws;
        QVERIFY(ws.open(wsUrl(sandbox, QStringLiteral("&Authorization=") + QString::fromLatin1(token))));
        QVERIFY(ws.next().startsWith("0{"));
        ws.send("40");
        QVERIFY(ws.next().startsWith("40{"));
        ws.send(R"(42["register_user",{}])");
        // Waiting for this ack puts the socket in the account's room before the handoff is
        // accepted; otherwise the push could go out too early.
        QVERIFY(ws.next().contains("register_user_ack"));

        const auto report = [&](const char* id, const char* name, const char* type) {
            const Json body{{"device_id", id}, {"device_name", name}, {"device_type", type}, {"platform", "desktop"}, {"app_state", "foreground"}};
            return http.postJson(QStringLiteral("/api/devices/heartbeat"), body, {{"Authorization", token}, {"X-Handoff-Device-Id", id}}).status;
        };
        // Both devices report before the handoff: the accept request carries only ids, while the
        // push must name "Study PC" and its type.
        QCOMPARE(report("phone-1", "Asha's phone", "phone"), 200);
        QCOMPARE(report("pc-2", "Study PC", "desktop"), 200);
        const HttpResult accepted = http.postJson(QStringLiteral("/api/devices/handoff-accept"),
                                                  Json{{"source_device_id", "phone-1"}, {"target_device_id", "pc-2"}},
                                                  {{"Authorization", token}, {"X-Handoff-Device-Id", "pc-2"}});
        QCOMPARE(accepted.status, 200);
        // The push has to be the first frame after the ack, pings aside, so the two device reports
        // must send this socket nothing.
        const Json pushed = payload(ws.next(), 2);
        QCOMPARE(pushed[0].get<std::string>(), std::string("inapp_push"));
        const Json expected{{"type", "handoff_accepted"}, {"source_device_id", "phone-1"}, {"target_device_name", "Study PC"}, {"target_device_type", "desktop"}};
        // Comparing the whole object as text also catches an extra field, and a failure prints
        // both sides.
        QCOMPARE(QString::fromStdString(pushed[1].dump()), QString::fromStdString(expected.dump()));
    }

    void unknownTokenIsRefusedAtConnect() {
        WsClient ws;
        QVERIFY(ws.open(wsUrl(sandbox, QStringLiteral("&Authorization=not-a-session"))));
        // The token is not judged at the handshake, which succeeds; the refusal comes as "44", the
        // connect error, once the client asks for the namespace.
        QVERIFY(ws.next().startsWith('0'));
        ws.send("40");
        QCOMPARE(ws.next(), QByteArray(R"(44{"message":"Authentication error"})"));
    }

    void upgradeFromPollingToWebSocket() {
        SandboxHttp http(sandbox.baseUrl());
        const QString sid = QString::fromStdString(
            payload(http.get(QStringLiteral("/socket.io/?EIO=4&transport=polling")).body, 1)["sid"].get<std::string>());
        // The connect answer is deliberately not fetched with a GET, so it is still queued when
        // the transport changes.
        QCOMPARE(http.send("POST", QStringLiteral("/socket.io/?EIO=4&transport=polling&sid=") + sid, "40").body, QByteArray("ok"));
        WsClient ws;
        QVERIFY(ws.open(wsUrl(sandbox, QStringLiteral("&sid=") + sid)));
        // The upgrade goes in three steps: a probe ping "2probe", its answer "3probe", then "5" to
        // switch the session to this socket.
        ws.send("2probe");
        QCOMPARE(ws.next(), QByteArray("3probe"));
        ws.send("5");
        QTest::qWait(50);
        // Packets queued for the polling side before the upgrade (the connect answer) follow on the socket.
        QVERIFY(ws.next().startsWith("40{"));
        // A join answered here shows that the session carried over with its namespace connected,
        // as no second "40" was sent.
        ws.send(R"(42["join_discussion",{"question_id":"q-9"}])");
        QVERIFY(ws.next().contains("discussion:q-9"));
        // The session now answers polling requests with an error.
        QCOMPARE(http.get(QStringLiteral("/socket.io/?EIO=4&transport=polling&sid=") + sid).status, 400);
    }

    void heartbeatPingsAndClosesSilentClients() {
        WsClient ws;
        QVERIFY(ws.open(wsUrl(sandbox, {})));
        QVERIFY(ws.next().startsWith('0'));
        // Answering pings keeps the session alive past several intervals.
        for (int i = 0; i < 3; ++i) {
            // Pings are asked for here, since next() would otherwise drop them. They are text
            // frames, not WebSocket control frames, so Qt does not answer them and the test must
            // send "3" itself.
            QCOMPARE(ws.next(2000, false), QByteArray("2"));
            ws.send("3");
        }
        QCOMPARE(ws.socket.state(), QAbstractSocket::ConnectedState);
        // A client that stops answering is dropped after the interval plus the time-out.
        QSignalSpy closed(&ws.socket, &QWebSocket::disconnected);
        // Nothing answers the pings during this wait, so the server must close the socket; the
        // three seconds have to cover the 300 ms interval plus the server's ping time-out.
        QVERIFY(closed.wait(3000));
    }

private:
    testing_support::SandboxProcess sandbox;
};
REGISTER_TEST(SocketIoTest);

#include "socket_io_test.moc"
