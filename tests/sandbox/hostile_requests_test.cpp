#include <QCoreApplication>
#include <QElapsedTimer>
#include <memory>
#include <vector>
#include <QHostAddress>
#include <QTcpSocket>
#include <QTest>

#include "tests/sandbox/sandbox_http.h"
#include "tests/support/peak_memory.h"
#include "tests/support/sandbox_process.h"
#include "tests/support/test_registry.h"

using namespace sandbox_tests;

namespace {

// What one raw connection got back before the server closed it (or `waitMs` ran out).
struct RawAnswer {
    QByteArray bytes;
    bool closedByServer = false;
    qint64 sent = 0;  // bytes the client could send (the server stopped taking them)
    QByteArray statusLine() const { return bytes.left(bytes.indexOf('\r')); }
};

// Sends `head`, then `piece` up to `pieces` times as fast as the server takes it, and reads
// until the server closes the connection.
RawAnswer exchangeRaw(quint16 port, const QByteArray& head, const QByteArray& piece = {}, int pieces = 0, int waitMs = 8000) {
    RawAnswer out;
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    if (!socket.waitForConnected(5000)) return out;
    socket.write(head);
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < waitMs) {
        if (pieces > 0 && socket.bytesToWrite() == 0) {
            --pieces;
            out.sent += piece.size();
            socket.write(piece);
        }
        if (socket.bytesToWrite() > 0) socket.waitForBytesWritten(50);
        else socket.waitForReadyRead(50);
        out.bytes += socket.readAll();
        if (socket.state() != QAbstractSocket::ConnectedState) {
            out.closedByServer = true;
            break;
        }
    }
    out.bytes += socket.readAll();
    return out;
}

}  // namespace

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

    // Bodies a client gets wrong: the route reads each field through the server's one checked
    // reader, so a missing or wrong-typed field is a 400 that names it (an empty body at the
    // coupon check used to end the server), and the server goes on answering.
    void bodiesAreReadFieldByField_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("field");  // named by the refusal; empty: none
        QTest::newRow("coupon check, empty object") << "/api/book-coupon/validate" << QByteArray("{}") << 200 << QString();
        QTest::newRow("coupon check, subtotal as text") << "/api/book-coupon/validate" << QByteArray(R"({"code":"X","subtotal":"900"})") << 400 << "subtotal";
        QTest::newRow("coupon check, a book id that is an object") << "/api/book-coupon/validate" << QByteArray(R"({"book_ids":["b-1",{}]})") << 400 << "book_ids[1]";
        QTest::newRow("coupon check, not JSON") << "/api/book-coupon/validate" << QByteArray("code=X") << 400 << QString();
        QTest::newRow("mock coaching, a topic without its name") << "/api/student/insights/mock-coaching" << QByteArray(R"({"topicScores":[{"mock_accuracy":20}]})") << 200 << QString();
        QTest::newRow("mock coaching, accuracy as text") << "/api/student/insights/mock-coaching" << QByteArray(R"({"topicScores":[{"mock_accuracy":"20"}]})") << 400 << "topicScores[0].mock_accuracy";
        QTest::newRow("coach setup, preferences without hours") << "/api/brain/lite/setup" << QByteArray(R"({"exam":{"name":"NEET PG"},"preferences":{}})") << 200 << QString();
        QTest::newRow("coach setup, hours as a list") << "/api/brain/lite/setup" << QByteArray(R"({"exam":{},"preferences":{"daily_hours":[]}})") << 400 << "preferences.daily_hours";
        QTest::newRow("error book retry, verdict as text") << "/api/student/error-book/eb-1/retry" << QByteArray(R"({"is_correct":"yes"})") << 400 << "is_correct";
    }
    void bodiesAreReadFieldByField() {
        QFETCH(QString, path);
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        QFETCH(QString, field);
        testing_support::SandboxProcess sandbox;
        QVERIFY(sandbox.start());
        SandboxHttp http(sandbox.baseUrl());
        const Json signedIn = http.postJson(QStringLiteral("/api/user/LoginWithOtp2"), Json{{"phone", "9876500001"}, {"userOTP", "1234"}}).json();
        const QByteArray token = QByteArray::fromStdString(signedIn.value("token", std::string()));
        QVERIFY(!token.isEmpty());
        const HttpResult answer = http.send("POST", path, body, {{"Content-Type", "application/json"}, {"Authorization", token}});
        QVERIFY2(answer.status == status, qPrintable(QStringLiteral("%1: %2").arg(answer.status).arg(QString::fromUtf8(answer.body.left(300)))));
        if (!field.isEmpty()) QCOMPARE(QString::fromStdString(answer.json().value("field", std::string())), field);
        QCOMPARE(http.get(QStringLiteral("/api/ping")).status, 200);
        QVERIFY(!sandbox.drainOutput(100).contains(QLatin1String("] handler of ")));
    }

    // What a route keeps is checked as strictly as what reads it back: a kept field of another
    // type is refused (or kept in its read form), so no later read of the student's records fails.
    void keptRecordsNeverBreakALaterRead_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("field");  // named by the refusal; empty: kept
        QTest::addColumn<QString>("readBack");  // a read that must still answer 200 afterwards
        QTest::newRow("completion, question id as a number") << "/api/CreateVideoHistory" << QByteArray(R"({"content_id":"c1","question_id":7})") << 201 << QString() << "/api/getNotes/7";
        QTest::newRow("completion, question id as a list") << "/api/CreateVideoHistory" << QByteArray(R"({"content_id":"c1","question_id":[7]})") << 400 << "question_id" << "/api/getNotes/7";
        QTest::newRow("completion, question id null") << "/api/CreateVideoHistory" << QByteArray(R"({"content_id":"c1","question_id":null})") << 201 << QString() << "/api/getNotes/7";
        QTest::newRow("note, its text as an object") << "/api/createNotes" << QByteArray(R"({"question_id":"q1","Notes":{"a":1}})") << 400 << "Notes" << "/api/getNotes/q1";
        QTest::newRow("query, content id as a flag") << "/api/Query/create" << QByteArray(R"({"question_id":"q1","content_id":true,"query":"why"})") << 400 << "content_id" << "/api/getNotes/q1";
        QTest::newRow("address, PIN code as text") << "/api/Address/create" << QByteArray(R"({"name":"A","phone":9876500001,"Pincode":"560001"})") << 400 << "Pincode" << "/api/getPinCodeAddress?pincode=560001";
        QTest::newRow("version switch, latest version as a number") << "/__sandbox/platform/version" << QByteArray(R"({"latest_version":9})") << 200 << QString() << "/api/app/version-check?app_version=1.0.0";
        QTest::newRow("version switch, update type as an object") << "/__sandbox/platform/version" << QByteArray(R"({"update_type":{}})") << 400 << "update_type" << "/api/app/version-check?app_version=1.0.0";
    }
    void keptRecordsNeverBreakALaterRead() {
        QFETCH(QString, path);
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        QFETCH(QString, field);
        QFETCH(QString, readBack);
        testing_support::SandboxProcess sandbox;
        QVERIFY(sandbox.start());
        SandboxHttp http(sandbox.baseUrl());
        const Json signedIn = http.postJson(QStringLiteral("/api/user/LoginWithOtp2"), Json{{"phone", "9876500001"}, {"userOTP", "1234"}}).json();
        const QByteArray token = QByteArray::fromStdString(signedIn.value("token", std::string()));
        QVERIFY(!token.isEmpty());
        const HttpResult answer = http.send("POST", path, body, {{"Content-Type", "application/json"}, {"Authorization", token}});
        QVERIFY2(answer.status == status, qPrintable(QStringLiteral("%1: %2").arg(answer.status).arg(QString::fromUtf8(answer.body.left(300)))));
        if (!field.isEmpty()) QCOMPARE(QString::fromStdString(answer.json().value("field", std::string())), field);
        const HttpResult read = http.send("GET", readBack, {}, {{"Authorization", token}});
        QVERIFY2(read.status == 200, qPrintable(QStringLiteral("%1 after the write: %2 %3").arg(readBack).arg(read.status).arg(QString::fromUtf8(read.body.left(300)))));
        QVERIFY(!sandbox.drainOutput(100).contains(QLatin1String("] handler of ")));
    }

    // A body past the limit is refused, and the rest of it is not read: the client cannot send
    // more than the network's buffers take before the connection goes, and the server's memory
    // never grows with the body (an 800 MB one cost 850 MB, a chunked one kept 450 MB).
    void aRefusedBodyIsNotRead_data() {
        QTest::addColumn<QByteArray>("head");
        QTest::addColumn<QByteArray>("piece");
        QTest::addColumn<int>("pieces");
        const QByteArray mb(1024 * 1024, 'a');
        QTest::newRow("800 MB announced")
            << QByteArray("POST /api/echo/big HTTP/1.1\r\nHost: x\r\nContent-Length: 838860800\r\n\r\n") << mb << 800;
        QTest::newRow("400 MB in chunks")
            << QByteArray("POST /api/echo/big HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n") << "100000\r\n" + mb + "\r\n" << 400;
    }
    void aRefusedBodyIsNotRead() {
        QFETCH(QByteArray, head);
        QFETCH(QByteArray, piece);
        QFETCH(int, pieces);
        testing_support::SandboxProcess sandbox;
        QVERIFY(sandbox.start());
        const int before = sandbox.peakMemoryMb();
        const RawAnswer answer = exchangeRaw(sandbox.port(), head, piece, pieces);
        QCOMPARE(answer.statusLine(), QByteArray("HTTP/1.1 413 Payload Too Large"));
        QVERIFY(answer.closedByServer);
        QVERIFY2(answer.sent < 64 << 20, qPrintable(QStringLiteral("%1 MB were taken").arg(answer.sent >> 20)));
        // The limit's worth at most (Qt's parser holds a chunked body up to it), not the body's.
        if (testing_support::kMemoryFiguresAreTheProgramsOwn)
            QVERIFY2(sandbox.peakMemoryMb() < before + 96,
                     qPrintable(QStringLiteral("%1 MB at most, %2 MB before").arg(sandbox.peakMemoryMb()).arg(before)));
        QCOMPARE(SandboxHttp(sandbox.baseUrl()).get(QStringLiteral("/api/ping")).status, 200);
    }

    // Bodies in flight share one limit: many legal bodies at once do not add up to many times
    // their size in the server's memory. Those past the limit are answered 503 with a time to
    // come back, at their head; the ones taken are answered as usual, and so is a retry.
    void concurrentBodiesShareOneLimit() {
        testing_support::SandboxProcess sandbox;
        QVERIFY(sandbox.start());
        const int before = sandbox.peakMemoryMb();
        constexpr int kConnections = 8;
        constexpr int kMegabytes = 31;
        const QByteArray head = "POST /api/echo/big HTTP/1.1\r\nHost: x\r\nContent-Type: application/octet-stream\r\nContent-Length: " +
                                QByteArray::number(kMegabytes * 1024 * 1024) + "\r\n\r\n";
        const QByteArray mb(1024 * 1024, 'a');
        std::vector<std::unique_ptr<QTcpSocket>> sockets;
        std::vector<int> piecesLeft(kConnections, kMegabytes);
        std::vector<QByteArray> answers(kConnections);
        for (int i = 0; i < kConnections; ++i) {
            sockets.push_back(std::make_unique<QTcpSocket>());
            sockets.back()->connectToHost(QHostAddress::LocalHost, sandbox.port());
            QVERIFY(sockets.back()->waitForConnected(5000));
            sockets.back()->write(head);
        }
        QElapsedTimer clock;
        clock.start();
        const auto answered = [&](int i) { return answers[i].contains("\r\n\r\n") && answers[i].startsWith("HTTP/1.1 "); };
        while (clock.elapsed() < 60'000) {
            int open = 0;
            for (int i = 0; i < kConnections; ++i) {
                QTcpSocket& socket = *sockets[i];
                answers[i] += socket.readAll();
                if (answered(i) || socket.state() != QAbstractSocket::ConnectedState) continue;
                ++open;
                if (piecesLeft[i] > 0 && socket.bytesToWrite() < 256 * 1024) {
                    --piecesLeft[i];
                    socket.write(mb);
                }
            }
            if (open == 0) break;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            QTest::qWait(1);
        }
        int taken = 0, busy = 0;
        for (int i = 0; i < kConnections; ++i) {
            const QByteArray status = answers[i].left(answers[i].indexOf('\r'));
            if (status == "HTTP/1.1 201 Created") ++taken;
            else if (status == "HTTP/1.1 503 Service Unavailable") {
                ++busy;
                QVERIFY(answers[i].contains("Retry-After: "));
            } else QFAIL(qPrintable(QStringLiteral("connection %1: %2").arg(i).arg(QString::fromLatin1(status))));
        }
        QVERIFY2(taken >= 1 && busy >= 1, qPrintable(QStringLiteral("%1 taken, %2 busy").arg(taken).arg(busy)));
        if (testing_support::kMemoryFiguresAreTheProgramsOwn)
            QVERIFY2(sandbox.peakMemoryMb() < before + 200,
                     qPrintable(QStringLiteral("%1 MB at most, %2 MB before").arg(sandbox.peakMemoryMb()).arg(before)));
        // Alone, the same body is taken.
        const HttpResult retry = SandboxHttp(sandbox.baseUrl()).send("POST", QStringLiteral("/api/echo/big"), QByteArray(kMegabytes * 1024 * 1024, 'a'),
                                                                     {{"Content-Type", "application/octet-stream"}}, 30'000);
        QCOMPARE(retry.status, 201);
    }

    // Connections that would otherwise be held open without an answer: bytes that are no HTTP
    // (a few hundred such held the port's descriptors), a head that never ends, a chunk size
    // Qt's parser gives up on; and a client that asks for the connection to be closed.
    void everyConnectionGetsAnAnswerAndAnEnd_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QByteArray>("status");
        QTest::newRow("no HTTP, no newline") << QByteArray("\x16\x03\x01\x02\x00garbage") << QByteArray("HTTP/1.1 408 Request Timeout");
        QTest::newRow("a head that never ends") << QByteArray("GET /api/ping HTTP/1.1\r\nX-Slow: 1") << QByteArray("HTTP/1.1 408 Request Timeout");
        QTest::newRow("bad chunk size")
            << QByteArray("POST /api/echo/x HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\n") << QByteArray("HTTP/1.1 400 Bad Request");
        QTest::newRow("asks to close") << QByteArray("GET /api/ping HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n") << QByteArray("HTTP/1.1 200 OK");
        QTest::newRow("asks to close among other options")
            << QByteArray("POST /api/echo/x HTTP/1.1\r\nHost: x\r\nConnection: TE, Close\r\nContent-Length: 2\r\n\r\n{}") << QByteArray("HTTP/1.1 201 Created");
    }
    void everyConnectionGetsAnAnswerAndAnEnd() {
        QFETCH(QByteArray, bytes);
        QFETCH(QByteArray, status);
        testing_support::SandboxProcess sandbox;
        QVERIFY(sandbox.start({QStringLiteral("--head-deadline-ms"), QStringLiteral("300")}));
        QElapsedTimer took;
        took.start();
        const RawAnswer answer = exchangeRaw(sandbox.port(), bytes, {}, 0, 5000);
        QCOMPARE(answer.statusLine(), status);
        QVERIFY2(answer.closedByServer, answer.bytes.constData());
        QVERIFY2(took.elapsed() < 3000, qPrintable(QStringLiteral("closed after %1 ms").arg(took.elapsed())));
        if (status == "HTTP/1.1 200 OK" || status == "HTTP/1.1 201 Created")
            QVERIFY2(answer.bytes.toLower().contains("\r\nconnection: close\r\n"), answer.bytes.constData());
        // A head that arrives whole within the deadline is answered as ever.
        QCOMPARE(SandboxHttp(sandbox.baseUrl()).get(QStringLiteral("/api/ping")).status, 200);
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
