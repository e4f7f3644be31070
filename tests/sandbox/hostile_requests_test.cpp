#include <QTest>

#include "tests/sandbox/sandbox_http.h"
#include "tests/support/sandbox_process.h"
#include "tests/support/test_registry.h"

using namespace sandbox_tests;

// Requests a hostile client could send: neither may end the server or put a token in its log.
class HostileRequestsTest : public QObject {
    Q_OBJECT
private slots:
    // A body nested far past any real one is refused with 400 on every path, before a route,
    // the echo or the request log reads it; the server goes on answering.
    void deeplyNestedBodiesAreRefused_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("body");
        const QByteArray lists = QByteArray(200000, '[') + QByteArray(200000, ']');
        QByteArray objects;
        for (int i = 0; i < 100000; ++i) objects += "{\"a\":";
        objects += "1" + QByteArray(100000, '}');
        QTest::newRow("echo, nested lists") << "/api/echo/deep" << lists;
        QTest::newRow("sign-in route, nested objects") << "/api/user/LoginWithOtp2" << objects;
        QTest::newRow("unknown path, nested lists") << "/api/no/such/route" << lists;
    }
    void deeplyNestedBodiesAreRefused() {
        QFETCH(QString, path);
        QFETCH(QByteArray, body);
        testing_support::SandboxProcess sandbox;
        QVERIFY(sandbox.start());
        SandboxHttp http(sandbox.baseUrl());
        const HttpResult refused = http.send("POST", path, body, {{"Content-Type", "application/json"}}, 10000);
        QCOMPARE(refused.status, 400);
        QCOMPARE(refused.json().value("success", true), false);
        QCOMPARE(http.get(QStringLiteral("/api/ping")).status, 200);
        // A body within the limit still reaches the echo.
        const HttpResult echoed = http.postJson(QStringLiteral("/api/echo/shallow"), Json{{"a", Json::array({Json::array({1})})}});
        QCOMPARE(echoed.status, 201);
        QVERIFY(echoed.json()["data"]["body"] == (Json{{"a", Json::array({Json::array({1})})}}));
    }

    // With Qt's own HTTP server tracing asked for, the token still never reaches the output.
    void qtServerTraceNeverShowsTheToken() {
        qputenv("QT_LOGGING_RULES", "qt.httpserver*=true");
        testing_support::SandboxProcess sandbox;
        const bool started = sandbox.start();
        qunsetenv("QT_LOGGING_RULES");
        QVERIFY(started);
        SandboxHttp http(sandbox.baseUrl());
        QCOMPARE(http.get(QStringLiteral("/api/ping"), {{"Authorization", "Bearer tok-7f3a9c-secret"}}).status, 200);
        const QString output = sandbox.drainOutput(300);
        QVERIFY(output.contains(QLatin1String("/api/ping")));
        QVERIFY2(!output.contains(QLatin1String("tok-7f3a9c-secret")), qPrintable(output.right(2000)));
    }
};
REGISTER_TEST(HostileRequestsTest);

#include "hostile_requests_test.moc"
