#include <QScopeGuard>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include "app/helpers/http/http_transport.h"
#include "app/helpers/http/resilient_http_shim.h"
#include "app/services/session/sign_in_session.h"
#include "app/services/storage/preferences.h"
#include "app/services/storage/secure_token_store.h"
#include "tests/app/storage/storage_fixture.h"
#include "tests/support/await_task.h"
#include "tests/support/fake_transport.h"
#include "tests/support/test_registry.h"

using storage_testing::StorageWorld;
using testing_support::awaitTask;
using testing_support::FakeTransport;

namespace {
const QUrl kProfile("http://api.test/getUserDetails");

// The demo student "u1" signed in with "tok-A"; every reply of the server comes from `server`.
struct SessionWorld {
    StorageWorld storage;
    FakeTransport server;
    SignInSession& session = SignInSession::instance();

    SessionWorld() {
        signIn("u1", "tok-A");
        server.setFallback(FakeTransport::Answer::json(200, "{}"));
    }
    void signIn(const QString& user, const QString& token) {
        Preferences::instance().setString("user_id", user);
        Preferences::instance().setString("token", token);
    }
    // One call carrying `authorization` (none when empty), answered with `status`.
    // As a new start of the program: memory forgotten, the token read back from its store.
    void restart() {
        storage.restartProcess();
        awaitTask(SecureTokenStore::instance().load());
    }
    void call(const QByteArray& authorization, int status) {
        server.on("GET", "/getUserDetails", FakeTransport::Answer::json(status, "{}"));
        HttpHeaders headers;
        if (!authorization.isEmpty()) headers.set(QByteArray("Authorization"), authorization);
        awaitTask(resilient_http_shim::get(kProfile, headers));
    }
};
}  // namespace

class SignInSessionTest : public QObject {
    Q_OBJECT
private slots:
    // Only a refusal of the token held now ends the session: a call without a token (the sign-in
    // pages, the start before the token is read) or with a token replaced since says nothing.
    void whichRefusalsEndTheSession_data() {
        QTest::addColumn<QByteArray>("sent");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("ends");
        QTest::newRow("401 with the current token") << QByteArray("tok-A") << 401 << true;
        QTest::newRow("401 with the scheme word") << QByteArray("Bearer tok-A") << 401 << true;
        QTest::newRow("401 without a token") << QByteArray() << 401 << false;
        QTest::newRow("401 with an older token") << QByteArray("tok-old") << 401 << false;
        QTest::newRow("403 with the current token") << QByteArray("tok-A") << 403 << false;
        QTest::newRow("200") << QByteArray("tok-A") << 200 << false;
    }
    void whichRefusalsEndTheSession() {
        QFETCH(QByteArray, sent);
        QFETCH(int, status);
        QFETCH(bool, ends);
        SessionWorld w;
        QSignalSpy ended(&w.session, &SignInSession::ended);
        w.call(sent, status);
        QCOMPARE(w.session.hasEnded(), ends);
        QCOMPARE(w.session.holdsWrites(), ends);
        QCOMPARE(ended.count(), ends ? 1 : 0);
        QCOMPARE(w.session.heldOwner(), ends ? QString("u1") : QString());
    }

    // Every call the pages make after the end is refused too: the student is told once.
    void theEndIsToldOnce() {
        SessionWorld w;
        QSignalSpy ended(&w.session, &SignInSession::ended);
        for (int i = 0; i < 4; ++i) w.call("tok-A", 401);
        QCOMPARE(ended.count(), 1);
        // Streamed replies (the tutor's) pass the same way.
        w.server.on("POST", "/chat", FakeTransport::Answer::stream(401, {"{}"}));
        std::unique_ptr<HttpStreamCall> stream(HttpTransport::current().startStream(
            HttpRequest{"POST", QUrl("http://api.test/chat"), HttpHeaders{{"Authorization", "tok-A"}}, {}}));
        QTRY_VERIFY(stream->isDone());
        QCOMPARE(ended.count(), 1);
    }

    // Once the server refused a token, nothing goes out with it again: the calls and streams
    // that follow are answered 401 on this computer (a page that polls would send on and on),
    // and a new sign-in's token goes out as before.
    void theRefusedTokenIsNotSentAgain() {
        StorageWorld storage;
        Preferences::instance().setString("user_id", "u1");
        Preferences::instance().setString("token", "tok-A");
        HttpTransport* before = HttpTransport::installed();
        HttpTransport::setCurrent(nullptr);
        const auto restore = qScopeGuard([before] { HttpTransport::setCurrent(before); });
        int received = 0;
        QTcpServer server;
        QVERIFY(server.listen(QHostAddress::LocalHost));
        connect(&server, &QTcpServer::newConnection, &server, [&] {
            QTcpSocket* socket = server.nextPendingConnection();
            auto head = std::make_shared<QByteArray>();
            connect(socket, &QTcpSocket::readyRead, socket, [&received, socket, head] {
                head->append(socket->readAll());
                if (!head->contains("\r\n\r\n")) return;
                ++received;
                socket->write("HTTP/1.1 401 Unauthorized\r\nContent-Type: application/json\r\nContent-Length: 2\r\nConnection: close\r\n\r\n{}");
                socket->disconnectFromHost();
            });
        });
        const QUrl url(QStringLiteral("http://127.0.0.1:%1/api/getUserDetails").arg(server.serverPort()));
        const auto ask = [&](const QByteArray& token) {
            return awaitTask(resilient_http_shim::get(url, HttpHeaders{{"Authorization", token}})).statusCode;
        };
        QCOMPARE(ask("tok-A"), 401);
        QCOMPARE(received, 1);
        QVERIFY(SignInSession::instance().hasEnded());
        for (int i = 0; i < 5; ++i) QCOMPARE(ask("tok-A"), 401);
        std::unique_ptr<HttpStreamCall> stream(HttpTransport::current().startStream(HttpRequest{"POST", url, HttpHeaders{{"Authorization", "Bearer tok-A"}}, {}}));
        QTRY_VERIFY(stream->isDone());
        QCOMPARE(stream->statusCode(), 401);
        QTest::qWait(100);
        QCOMPARE(received, 1);
        Preferences::instance().setString("token", "tok-B");
        QCOMPARE(ask("tok-B"), 401);
        QCOMPARE(received, 2);
    }

    // A new sign-in may be another student's: the writes wait until its profile names the
    // student. The same student's confirmation lets them go; another student's leaves them
    // under their owner (and nothing waits for that student's own writes).
    void aNewSignInWaitsForItsStudent_data() {
        QTest::addColumn<QString>("student");
        QTest::newRow("the same student") << "u1";
        QTest::newRow("another student") << "u2";
    }
    void aNewSignInWaitsForItsStudent() {
        QFETCH(QString, student);
        SessionWorld w;
        QSignalSpy resumed(&w.session, &SignInSession::resumed);
        w.call("tok-A", 401);
        w.session.confirmOwner("u1");  // the refused token names nobody
        QVERIFY(w.session.holdsWrites());

        Preferences::instance().setString("token", "tok-B");
        QVERIFY(!w.session.hasEnded());
        QVERIFY(w.session.holdsWrites());
        w.session.confirmOwner("u9");  // not the recorded owner: ignored
        QVERIFY(w.session.holdsWrites());
        QCOMPARE(resumed.count(), 0);

        Preferences::instance().setString("user_id", student);
        w.session.confirmOwner(student);
        QVERIFY(!w.session.holdsWrites());
        QCOMPARE(resumed.count(), 1);
        QCOMPARE(w.session.heldOwner(), QString());
        // The next refusal ends the new sign-in, once again.
        QSignalSpy ended(&w.session, &SignInSession::ended);
        w.call("tok-B", 401);
        QCOMPARE(ended.count(), 1);
        QCOMPARE(w.session.heldOwner(), student);
    }

    // The program closed after the end (or between a new sign-in and its profile) still holds
    // the writes when it starts again, for the student they belong to.
    void theHoldOutlivesARestart() {
        SessionWorld w;
        w.call("tok-A", 401);
        w.restart();
        QVERIFY(w.session.hasEnded());  // the token kept is the refused one
        QCOMPARE(w.session.heldOwner(), QString("u1"));
        // The new run's pages are refused again: this run tells the student too, once.
        QSignalSpy ended(&w.session, &SignInSession::ended);
        w.call("tok-A", 401);
        w.call("tok-A", 401);
        QCOMPARE(ended.count(), 1);
        Preferences::instance().setString("token", "tok-B");
        w.restart();
        QVERIFY(!w.session.hasEnded());
        QVERIFY(w.session.holdsWrites());
        w.session.confirmOwner("u1");
        w.restart();
        QVERIFY(!w.session.holdsWrites());
    }
};

REGISTER_TEST(SignInSessionTest);
#include "sign_in_session_test.moc"
