/*
 * Starts the sandbox process and requests its two ping paths one after the other, at the base URL
 * it gives once running; each must answer 200 with "pong".
 */
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTest>

#include "tests/support/sandbox_process.h"
#include "tests/support/test_registry.h"

class SandboxStartTest : public QObject {
    Q_OBJECT
private slots:
    void startsOnFreePortAndAnswersPing() {
        testing_support::SandboxProcess sandbox;
        QVERIFY(sandbox.start());
        QVERIFY(sandbox.port() > 0);
        QNetworkAccessManager nam;
        for (const char* path : {"/ping", "/api/ping"}) {
            QNetworkReply* reply = nam.get(QNetworkRequest(sandbox.baseUrl().resolved(QUrl(path))));
            // The reply finishes from the event loop, which first runs inside wait(), so a spy
            // attached after get() misses nothing.
            QSignalSpy done(reply, &QNetworkReply::finished);
            QVERIFY(done.wait(5000));
            QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
            QVERIFY(reply->readAll().contains("pong"));
            reply->deleteLater();
        }
    }
};
REGISTER_TEST(SandboxStartTest);

#include "sandbox_start_test.moc"
