/*
 * Checks how a student's daily message count moves when a reply is cut off and when it arrives
 * whole. Each of the two tests starts its own sandbox, signs in, opens a chat and reads the usage
 * count before doing anything else. It then sends a message over a raw socket and drops the
 * connection early, expecting the count to stay put, and sends the same body through the HTTP
 * helper to the end, expecting one more. The order matters, since both checks compare with the
 * count taken at the start.
 */
#include <QHostAddress>
#include <QTcpSocket>
#include <QTest>

#include "tests/sandbox/sandbox_http.h"
#include "tests/support/sandbox_process.h"
#include "tests/support/test_registry.h"

using namespace sandbox_tests;

// The tutor's day's cap counts the messages that were answered: one whose reply never began to
// reach the student (the client gave up at once) costs nothing; an answered one costs one.
class TutorQuotaTest : public QObject {
    Q_OBJECT
private slots:
    void onlyAnsweredMessagesCount() {
        testing_support::SandboxProcess sandbox;
        QVERIFY(sandbox.start());
        SandboxHttp http(sandbox.baseUrl());
        const Json signedIn = http.postJson(QStringLiteral("/api/user/LoginWithOtp2"), Json{{"phone", "9876500001"}, {"userOTP", "1234"}}).json();
        const QByteArray token = QByteArray::fromStdString(signedIn.value("token", std::string()));
        QVERIFY(!token.isEmpty());
        const QList<std::pair<QByteArray, QByteArray>> auth{{"Authorization", token}};
        // Reads the count afresh from the server at every call. A reply without "data" or "used"
        // gives -1, which the check on the starting value turns into a failure instead of passing
        // as a count of zero.
        const auto used = [&] { return http.get(QStringLiteral("/api/duzeri/usage"), auth).json().value("data", Json::object()).value("used", -1); };
        const Json chat = http.postJson(QStringLiteral("/api/duzeri/chat"), Json{{"context_kind", "general"}}, auth).json();
        const std::string chatId = chat.value("data", Json::object()).value("chat", Json::object()).value("_id", std::string());
        QVERIFY(!chatId.empty());
        const int before = used();
        QVERIFY(before >= 0);

        // A streamed message whose client leaves before the reply begins.
        const QByteArray body = R"({"content":"Explain the Frank-Starling law"})";
        // A raw socket lets the test choose the moment of leaving: it can hang up once the first
        // bytes are in, where the HTTP helper hands back a finished reply.
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, sandbox.port());
        QVERIFY(socket.waitForConnected(5000));
        // The request is written out by hand, so Content-Length has to be taken from the body
        // itself; a larger figure would leave the server waiting for bytes that never come.
        socket.write("POST /api/duzeri/chat/" + QByteArray::fromStdString(chatId) + "/message?stream=true HTTP/1.1\r\nHost: x\r\nAuthorization: " + token +
                     "\r\nContent-Type: application/json\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body);
        QVERIFY(socket.waitForBytesWritten(5000));
        QVERIFY(socket.waitForReadyRead(5000));  // the head of the stream
        // Drops the connection at once instead of closing it in an orderly way, so the rest of the
        // stream has nowhere to go.
        socket.abort();
        // The server learns of the hang-up in its own process and time. Without the pause the
        // count could be read before a wrong charge had been made, and the check would pass too
        // early.
        QTest::qWait(500);
        QCOMPARE(used(), before);

        // An answered one counts.
        const HttpResult answered = http.send("POST", QStringLiteral("/api/duzeri/chat/%1/message?stream=true").arg(QString::fromStdString(chatId)), body,
                                              {{"Authorization", token}, {"Content-Type", "application/json"}}, 20'000);
        QCOMPARE(answered.status, 200);
        QVERIFY(answered.body.contains("\"done\""));
        // Exactly one above the start: with 3 used before, the dropped message leaves 3 and this
        // one makes 4. A late charge for the dropped message would show here as 5.
        QCOMPARE(used(), before + 1);
    }

    // A whole (not streamed) answer that comes slowly counts once its body went out: a client
    // that leaves while it waits costs nothing; one that waits for it pays one.
    void aSlowWholeAnswerCountsWhenItWent() {
        testing_support::SandboxProcess sandbox;
        QVERIFY(sandbox.start());
        SandboxHttp http(sandbox.baseUrl());
        const Json signedIn = http.postJson(QStringLiteral("/api/user/LoginWithOtp2"), Json{{"phone", "9876500001"}, {"userOTP", "1234"}}).json();
        const QByteArray token = QByteArray::fromStdString(signedIn.value("token", std::string()));
        QVERIFY(!token.isEmpty());
        const QList<std::pair<QByteArray, QByteArray>> auth{{"Authorization", token}};
        const auto used = [&] { return http.get(QStringLiteral("/api/duzeri/usage"), auth).json().value("data", Json::object()).value("used", -1); };
        const Json chat = http.postJson(QStringLiteral("/api/duzeri/chat"), Json{{"context_kind", "general"}}, auth).json();
        const std::string chatId = chat.value("data", Json::object()).value("chat", Json::object()).value("_id", std::string());
        QVERIFY(!chatId.empty());
        const int before = used();
        const QString path = QStringLiteral("/api/duzeri/chat/%1/message").arg(QString::fromStdString(chatId));
        // Arms a delay of 800 ms for the body of one request under this chat's message path. The
        // count of 1 means it has to be armed again before each message that should be slow, and
        // the path prefix keeps the usage reads out of it.
        const auto slow = [&] {
            const HttpResult set = http.postJson(QStringLiteral("/__sandbox/faults"),
                                                 Json{{"path_prefix", path.toStdString()}, {"mode", "slow_body"}, {"count", 1}, {"duration_ms", 800}});
            QCOMPARE(set.status, 200);
        };
        const QByteArray body = R"({"content":"Explain the Frank-Starling law"})";

        slow();
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, sandbox.port());
        QVERIFY(socket.waitForConnected(5000));
        socket.write("POST " + path.toUtf8() + " HTTP/1.1\r\nHost: x\r\nAuthorization: " + token +
                     "\r\nContent-Type: application/json\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body);
        QVERIFY(socket.waitForBytesWritten(5000));
        // Leaving now, after the first bytes but before the delayed body, is the case under test:
        // a server that charged on sending the head would already have counted this message.
        QVERIFY(socket.waitForReadyRead(5000));  // the head, the body still to come
        socket.abort();
        // Longer than the 800 ms delay, so the moment at which the body would have gone out has
        // passed before the count is read.
        QTest::qWait(1200);
        QCOMPARE(used(), before);

        // The first message used up the single armed delay; this arms another, so both messages
        // meet the same slowness and differ just in whether the client stays.
        slow();
        const HttpResult answered = http.send("POST", path, body, {{"Authorization", token}, {"Content-Type", "application/json"}}, 20'000);
        QCOMPARE(answered.status, 200);
        // Shows that the body itself arrived, not merely a 200 head, before the charge is checked.
        QVERIFY(answered.body.contains("assistant_message"));
        QCOMPARE(used(), before + 1);
    }
};

REGISTER_TEST(TutorQuotaTest);
#include "tutor_quota_test.moc"
