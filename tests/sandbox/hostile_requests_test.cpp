#include <QElapsedTimer>
#include <QHostAddress>
#include <QTcpSocket>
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

    // Switch values out of range are refused with 400 and change nothing: a negative refusal
    // time used to leave the port closed for good.
    void faultSwitchValuesAreRangeChecked_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("negative duration") << QByteArray(R"({"path_prefix":"/api/ping","mode":"refuse","count":1,"duration_ms":-5})");
        QTest::newRow("zero duration") << QByteArray(R"({"mode":"refuse","duration_ms":0})");
        QTest::newRow("duration of a day") << QByteArray(R"({"mode":"refuse","duration_ms":86400000})");
        QTest::newRow("duration as text") << QByteArray(R"({"mode":"refuse","duration_ms":"5"})");
        QTest::newRow("fractional duration") << QByteArray(R"({"mode":"refuse","duration_ms":2.5})");
        QTest::newRow("negative count") << QByteArray(R"({"mode":"503","count":-3})");
        QTest::newRow("zero count") << QByteArray(R"({"mode":"503","count":0})");
        QTest::newRow("huge count") << QByteArray(R"({"mode":"503","count":1e12})");
        QTest::newRow("count as text") << QByteArray(R"({"mode":"503","count":"2"})");
        QTest::newRow("status below 100") << QByteArray(R"({"mode":"wrong_types","status":42})");
        QTest::newRow("informational status") << QByteArray(R"({"mode":"wrong_types","status":101})");
        QTest::newRow("status past 599") << QByteArray(R"({"mode":"wrong_types","status":7000})");
        QTest::newRow("prefix not a path") << QByteArray(R"({"path_prefix":"api","mode":"503"})");
        QTest::newRow("prefix a number") << QByteArray(R"({"path_prefix":5,"mode":"503"})");
        QTest::newRow("method a list") << QByteArray(R"({"mode":"503","method":["GET"]})");
    }
    void faultSwitchValuesAreRangeChecked() {
        QFETCH(QByteArray, body);
        testing_support::SandboxProcess sandbox;
        QVERIFY(sandbox.start());
        SandboxHttp http(sandbox.baseUrl());
        const HttpResult refused = http.send("POST", QStringLiteral("/__sandbox/faults"), body, {{"Content-Type", "application/json"}});
        QCOMPARE(refused.status, 400);
        QVERIFY(http.get(QStringLiteral("/__sandbox/faults")).json()["data"] == Json::array());
        QTest::qWait(50);
        QCOMPARE(http.get(QStringLiteral("/api/ping")).status, 200);
        // Values within range still switch.
        QCOMPARE(http.postJson(QStringLiteral("/__sandbox/faults"),
                               Json{{"path_prefix", "/api/ping"}, {"mode", "503"}, {"count", 1}, {"status", 503}, {"duration_ms", 100}})
                     .status,
                 200);
        QCOMPARE(http.get(QStringLiteral("/api/ping")).status, 503);
        QCOMPARE(http.get(QStringLiteral("/api/ping")).status, 200);
    }

    // A body past the limit is refused with 413 as soon as its size shows, whether announced
    // (800 MB, of which only a few are sent) or streamed in chunks, and the server goes on.
    void oversizedBodiesAreRefusedAsTheyArrive_data() {
        QTest::addColumn<QByteArray>("head");
        QTest::addColumn<QByteArray>("chunk");  // sent again and again
        QTest::addColumn<int>("chunks");
        QTest::addColumn<QByteArray>("status");
        const QByteArray mb(1024 * 1024, 'a');
        QTest::newRow("800 MB announced")
            << QByteArray("POST /api/echo/big HTTP/1.1\r\nHost: x\r\nContent-Type: application/json\r\nContent-Length: 838860800\r\n\r\n")
            << mb << 8 << QByteArray("413");
        QTest::newRow("40 MB in chunks")
            << QByteArray("POST /api/echo/big HTTP/1.1\r\nHost: x\r\nContent-Type: application/json\r\nTransfer-Encoding: chunked\r\n\r\n")
            << "100000\r\n" + mb + "\r\n" << 40 << QByteArray("413");
        QTest::newRow("headers past 64 KB")
            << "GET /api/ping HTTP/1.1\r\nHost: x\r\nX-Pad: " + QByteArray(70 * 1024, 'p') + "\r\n\r\n" << QByteArray() << 0
            << QByteArray("431");
        QTest::newRow("1 MB body within the limit")
            << QByteArray("POST /api/echo/ok HTTP/1.1\r\nHost: x\r\nContent-Type: text/plain\r\nContent-Length: 1048576\r\n\r\n")
            << mb << 1 << QByteArray("201");
    }
    void oversizedBodiesAreRefusedAsTheyArrive() {
        QFETCH(QByteArray, head);
        QFETCH(QByteArray, chunk);
        QFETCH(int, chunks);
        QFETCH(QByteArray, status);
        testing_support::SandboxProcess sandbox;
        QVERIFY(sandbox.start());
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, sandbox.port());
        QVERIFY(socket.waitForConnected(5000));
        socket.write(head);
        for (int i = 0; i < chunks && socket.state() == QAbstractSocket::ConnectedState; ++i) {
            socket.write(chunk);
            socket.waitForBytesWritten(5000);
        }
        QByteArray answer;
        QElapsedTimer waited;
        waited.start();
        while (!answer.contains("\r\n") && waited.elapsed() < 8000) {
            if (socket.bytesAvailable() == 0 && !socket.waitForReadyRead(200) && socket.state() != QAbstractSocket::ConnectedState) break;
            answer += socket.readAll();
        }
        QVERIFY2(answer.startsWith("HTTP/1.1 " + status), answer.left(200).constData());
        socket.abort();
        SandboxHttp http(sandbox.baseUrl());
        QCOMPARE(http.get(QStringLiteral("/api/ping")).status, 200);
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
