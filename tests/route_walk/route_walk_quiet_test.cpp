#include <QCoreApplication>
#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>

#include "tests/support/still_window.h"
#include "tests/support/test_registry.h"

namespace {

// A server that answers every request after `delayMs`, as a slow endpoint of the sandbox would.
class SlowServer : public QTcpServer {
public:
    explicit SlowServer(int delayMs) {
        connect(this, &QTcpServer::newConnection, this, [this, delayMs] {
            while (QTcpSocket* socket = nextPendingConnection())
                QTimer::singleShot(delayMs, socket, [socket] {
                    socket->write("HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok");
                    socket->disconnectFromHost();
                });
        });
        listen(QHostAddress::LocalHost);
    }
};

}  // namespace

// The walk's watch of a page ends when the page has gone quiet: its replies have come and no
// warning followed for a moment. A page whose reply comes late, with a warning, is still caught.
class RouteWalkQuietTest : public QObject {
    Q_OBJECT

private slots:
    // The walk's world starts the watch before the program makes its first request.
    void initTestCase() { testing_support::watchReplies(); }

    void waitsForTheLateReplysWarning_data() {
        QTest::addColumn<int>("replyAfterMs");
        QTest::addColumn<int>("warnsAfterReplyMs");
        QTest::newRow("a reply after 400 ms warns at once") << 400 << 0;
        QTest::newRow("a reply after 1200 ms warns at once") << 1200 << 0;
        QTest::newRow("a quick reply warns a moment after") << 10 << 20;
    }
    void waitsForTheLateReplysWarning() {
        QFETCH(int, replyAfterMs);
        QFETCH(int, warnsAfterReplyMs);
        SlowServer server(replyAfterMs);
        QVERIFY(server.isListening());
        // The program's managers belong to the application, as this one does.
        auto* manager = new QNetworkAccessManager(QCoreApplication::instance());
        qsizetype warnings = 0;
        const QUrl url(QStringLiteral("http://127.0.0.1:%1/late").arg(server.serverPort()));
        QNetworkReply* reply = manager->get(QNetworkRequest(url));
        // The caller takes the reply as its own, as the program's transport does.
        QObject caller;
        reply->setParent(&caller);
        QObject::connect(reply, &QNetworkReply::finished, &caller, [&] {
            QTimer::singleShot(warnsAfterReplyMs, &caller, [&] { ++warnings; });
        });
        QElapsedTimer watched;
        watched.start();
        QVERIFY(testing_support::waitUntilQuiet([&] { return warnings; }, 50, 5000));
        QCOMPARE(warnings, qsizetype(1));
        QVERIFY2(watched.elapsed() < replyAfterMs + 2000, qPrintable(QString::number(watched.elapsed())));
        delete manager;
    }

    // A quiet page ends the watch at once, not after the cap.
    void aQuietPageEndsTheWatch() {
        QElapsedTimer watched;
        watched.start();
        QVERIFY(testing_support::waitUntilQuiet([] { return qsizetype(0); }, 50, 5000));
        QVERIFY2(watched.elapsed() < 1000, qPrintable(QString::number(watched.elapsed())));
    }
};

REGISTER_TEST(RouteWalkQuietTest);

#include "route_walk_quiet_test.moc"
