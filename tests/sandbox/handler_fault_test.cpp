#include <QTest>

#include "tests/sandbox/sandbox_http.h"
#include "tests/support/sandbox_process.h"
#include "tests/support/test_registry.h"

using namespace sandbox_tests;

// A route handler that throws costs only its own request: the client gets a 500 JSON error
// naming the failure, and the server goes on answering.
class HandlerFaultTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(sandbox_.start()); }

    void aThrowingHandlerAnswers500AndTheServerStaysUp() {
        SandboxHttp http(sandbox_.baseUrl());
        for (int i = 0; i < 2; ++i) {
            const HttpResult r = http.get(QStringLiteral("/__sandbox/throw"));
            QCOMPARE(r.status, 500);
            QVERIFY(r.header("content-type").startsWith("application/json"));
            const Json body = r.json();
            QCOMPARE(body.value("success", true), false);
            QVERIFY(QString::fromStdString(body.value("message", std::string())).contains(QLatin1String("thrown on purpose")));
        }
        QCOMPARE(http.get(QStringLiteral("/api/ping")).status, 200);
        QVERIFY(sandbox_.drainOutput(200).contains(QLatin1String("failed: thrown on purpose")));
    }

private:
    testing_support::SandboxProcess sandbox_;
};
REGISTER_TEST(HandlerFaultTest);

#include "handler_fault_test.moc"
