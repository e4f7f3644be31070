/*
 * Tests the HTTP layer from the retrying helpers down to the socket transport. Tests of retries,
 * headers, compression and request sharing use a FakeTransport with scripted answers and a virtual
 * clock, so a schedule of more than a minute is checked to the millisecond. Tests of the Qt
 * transport put the real clock back and talk to small servers on loopback. In both kinds awaitTask
 * runs a call to its end and hands back the reply or throws its failure. The clock source is
 * shared by the process, so init installs the virtual one before each test and cleanup takes it
 * away again.
 */
#include <QElapsedTimer>
#include <QSet>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QTest>
#include <functional>
#include <memory>
#include <vector>

#include "app/helpers/clock.h"
#include "app/helpers/http/gzip_codec.h"
#include "app/helpers/http/http_compression.h"
#include "app/helpers/http/http_errors.h"
#include "app/helpers/http/qt_http_transport.h"
#include "app/helpers/http/request_deduplicator.h"
#include "app/helpers/http/resilient_future.h"
#include "app/helpers/http/resilient_http.h"
#include "app/helpers/http/resilient_http_shim.h"
#include "tests/support/await_task.h"
#include "tests/support/fake_transport.h"
#include "tests/support/test_registry.h"

using testing_support::awaitTask;
using testing_support::FakeTransport;
using Answer = FakeTransport::Answer;
using Fault = FakeTransport::Fault;


namespace {

const QUrl kUrl(QStringLiteral("http://api.test/api/v3/getByCategory"));

// What a call ended with: "status N", or the failure's class and message.
struct Outcome {
    QString text;
    qint64 elapsedMs = 0;
};

// Takes a function that starts the call, not a call already started, so that the clock is read
// first. Failures become text, which lets a data row state a reply and a failure in the same
// column.
template <typename Fn>
Outcome run(VirtualClock& clock, Fn&& start) {
    const qint64 begin = clock.nowMs();
    Outcome out;
    // The handler for std::runtime_error stands last because a base class handler placed earlier
    // would also take the failures derived from it, and they would all read "other".
    try {
        HttpReply reply = awaitTask(start());
        out.text = QStringLiteral("status %1").arg(reply.statusCode);
    } catch (const TimeOutFailure& e) {
        out.text = QStringLiteral("timeout");
    } catch (const ConnectionFailure& e) {
        out.text = QStringLiteral("connection");
    } catch (const ClientFailure& e) {
        out.text = QStringLiteral("client ") + e.message() + QStringLiteral(" @") + e.url().toString();
    } catch (const std::runtime_error& e) {
        out.text = QStringLiteral("other");
    }
    // Reached after a failure as well as after a reply, since no handler returns; failed calls are
    // therefore timed too.
    out.elapsedMs = clock.nowMs() - begin;
    return out;
}

// An HTTP server on loopback that answers each request with bytes its script makes from the
// request (canned bytes by default), closes the connection and keeps what it got.
class CannedServer : public QTcpServer {
public:
    using Script = std::function<QByteArray(const QByteArray& request)>;
    // Wraps fixed bytes in a script that ignores the request, so both constructors share one code
    // path.
    explicit CannedServer(QByteArray response) : CannedServer(Script([response](const QByteArray&) { return response; })) {}
    explicit CannedServer(Script script) : script_(std::move(script)) {
        // Port 0 lets the system choose a free port, which url() then reads back, so several
        // servers can run side by side.
        listen(QHostAddress::LocalHost, 0);
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = nextPendingConnection()) {
                // Each connection has its own buffer, because one request may arrive in several
                // reads. The lambda shares ownership of it, which keeps it alive as long as the
                // connection to readyRead.
                auto pending = std::make_shared<QByteArray>();
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket, pending] {
                    const QByteArray bytes = socket->readAll();
                    received += bytes;
                    *pending += bytes;
                    // A blank line ends a request's head. Until it has arrived the script is not
                    // run, so a script can rely on seeing the whole request line and all headers.
                    if (!pending->contains("\r\n\r\n")) return;
                    socket->write(script_(*pending));
                    // Emptied so that bytes arriving after the answer do not find the old blank
                    // line and trigger a second answer.
                    pending->clear();
                    // Qt sends what is still waiting to be written before it closes, so the answer
                    // is not cut off. The close also marks the end of a body sent without a
                    // length.
                    socket->disconnectFromHost();
                });
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }
    QUrl url(const QString& path) const { return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(serverPort()).arg(path)); }
    // Gathers the bytes of every connection in order of arrival, so after a redirect or a second
    // request it holds more than one request.
    QByteArray received;

private:
    Script script_;
};

// The head is the status code and reason, optionally followed by more header lines joined by CRLF,
// without a CRLF at its end. The length is taken from the body: response("200 OK", "home")
// announces 4 bytes.
QByteArray response(const QByteArray& head, const QByteArray& body) {
    return "HTTP/1.1 " + head + "\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}

// One request through the production transport, without retries.
HttpReply sendOnce(HttpRequest request) {
    HttpTransport::setCurrent(&QtHttpTransport::instance());
    // The lambda owns a copy of the request, so it does not depend on the parameter. The try has
    // 20 seconds before it ends as a time-out.
    return awaitTask(ResilientFuture::sendOnce([request] { return QtHttpTransport::instance().start(request); }, 20000));
}

}  // namespace

class HttpTransportTest : public QObject {
    Q_OBJECT
    VirtualClock clock_;

private slots:
    // Qt Test calls this before each data row too, so a row that went over to the real clock does
    // not affect the next one.
    void init() {
        clock_.setAutoAdvance(true);
        Clock::setSource(&clock_);
    }
    void cleanup() { Clock::setSource(nullptr); }

    // Each row: the answers of successive tries, what the caller gets, when each try started
    // (ms after the call), and the clock time the whole call took.
    void retrySchedule_data() {
        QTest::addColumn<QList<Answer>>("answers");
        QTest::addColumn<QString>("outcome");
        QTest::addColumn<QList<qint64>>("starts");
        QTest::addColumn<qint64>("elapsed");
        const auto ok = Answer::json(200, "{}");
        const auto gw = [](int s) { return Answer::json(s, "bad gateway"); };
        // Matches the text run() builds for a client failure: "client ", the failure's message,
        // then " @" and the URL.
        const QString gateway503 = QStringLiteral("client gateway 503 @") + kUrl.toString();
        QTest::newRow("200 at once") << QList<Answer>{ok} << "status 200" << QList<qint64>{0} << qint64(0);
        // A 500 or a 404 is an answer from the service itself and goes back to the caller after
        // one try. In the rows below, 502, 503 and 504 are tried again.
        QTest::newRow("500 is a reply") << QList<Answer>{Answer::json(500, "{}")} << "status 500" << QList<qint64>{0} << qint64(0);
        QTest::newRow("404 is a reply") << QList<Answer>{Answer::json(404, "{}")} << "status 404" << QList<qint64>{0} << qint64(0);
        QTest::newRow("503 then 200") << QList<Answer>{gw(503), ok} << "status 200" << QList<qint64>{0, 800} << qint64(800);
        // The pause is 800 ms after the first failed try and 2400 ms after the second, so with
        // instant answers the tries start at 0, 800 and 3200. There is no pause after the third,
        // which ends the call.
        QTest::newRow("502 504 200") << QList<Answer>{gw(502), gw(504), ok} << "status 200" << QList<qint64>{0, 800, 3200} << qint64(3200);
        QTest::newRow("three 503") << QList<Answer>{gw(503), gw(503), gw(503)} << gateway503 << QList<qint64>{0, 800, 3200} << qint64(3200);
        // One scripted answer serves all three tries: the fake transport goes on giving the last
        // answer in its list.
        QTest::newRow("connection x3") << QList<Answer>{Answer::fail(Fault::Connection)} << "connection" << QList<qint64>{0, 800, 3200} << qint64(3200);
        QTest::newRow("client then 201") << QList<Answer>{Answer::fail(Fault::Client), Answer::json(201, "{}")} << "status 201" << QList<qint64>{0, 800} << qint64(800);
        // The caller gets the failure of the last try, not of the first.
        QTest::newRow("connection then 503s") << QList<Answer>{Answer::fail(Fault::Connection), gw(503)} << gateway503 << QList<qint64>{0, 800, 3200} << qint64(3200);
        // Each try lasts its full 30000 ms. The second starts at 30000 + 800 = 30800, the third at
        // 60800 + 2400 = 63200, and the call ends at 63200 + 30000 = 93200.
        QTest::newRow("time-out x3") << QList<Answer>{Answer::fail(Fault::Hang)} << "timeout" << QList<qint64>{0, 30800, 63200} << qint64(93200);
        QTest::newRow("time-out then 200") << QList<Answer>{Answer::fail(Fault::Hang), ok} << "status 200" << QList<qint64>{0, 30800} << qint64(30800);
        // The first try expires at 30000, before its reply is due at 31000. The second starts at
        // 30800 and is answered at once, so the caller sees 201 and not the 200.
        QTest::newRow("late reply is ignored") << QList<Answer>{ok.after(31000), Answer::json(201, "{}")} << "status 201" << QList<qint64>{0, 30800} << qint64(30800);
        // One millisecond below the time-out of 30000, so the first try still counts and nothing
        // is sent again.
        QTest::newRow("slow reply within time-out") << QList<Answer>{ok.after(29999)} << "status 200" << QList<qint64>{0} << qint64(29999);
        // A failure that is neither a time-out, a connection failure nor a client failure is not
        // retried; the 200 that follows in the list must stay unused.
        QTest::newRow("other error fails at once") << QList<Answer>{Answer::fail(Fault::Other), ok} << "other" << QList<qint64>{0} << qint64(0);
    }
    void retrySchedule() {
        QFETCH(QList<Answer>, answers);
        QFETCH(QString, outcome);
        QFETCH(QList<qint64>, starts);
        QFETCH(qint64, elapsed);
        FakeTransport transport;
        transport.on("GET", kUrl.path(), answers);
        // The clock is shared by all rows and is not set back between them, so start times are
        // compared as offsets from this reading.
        const qint64 begin = clock_.nowMs();
        const Outcome out = run(clock_, [] { return resilient_http_shim::get(kUrl); });
        QCOMPARE(out.text, outcome);
        QList<qint64> offsets;
        for (qint64 t : transport.startTimes) offsets << t - begin;
        QCOMPARE(offsets, starts);
        QCOMPARE(out.elapsedMs, elapsed);
    }

    void resilientGetWaitsFifteenSecondsPerTry() {
        FakeTransport transport;
        transport.on("GET", kUrl.path(), Answer::fail(Fault::Hang));
        const Outcome out = run(clock_, [] { return ResilientHttp::get(kUrl); });
        QCOMPARE(out.text, QStringLiteral("timeout"));
        // Three tries of 15000 ms with the same pauses as the shim's: 15000 + 800 + 15000 + 2400 +
        // 15000 = 48200.
        QCOMPARE(out.elapsedMs, qint64(48200));
        // The plain helper sends a read with no headers of its own, whereas the shim adds the
        // capability headers.
        QVERIFY(transport.requests.first().headers.isEmpty());
    }

    void capabilityHeaders_data() {
        QTest::addColumn<HttpHeaders>("caller");
        // The names are listed in the order they are sent, and the comparison depends on that
        // order.
        QTest::addColumn<QList<QByteArray>>("names");
        QTest::addColumn<QByteArray>("encoding");
        QTest::newRow("none") << HttpHeaders{} << QList<QByteArray>{"X-App-Shuffle-Capable", "Accept-Encoding"} << QByteArray("gzip");
        QTest::newRow("caller after capability")
            << HttpHeaders{{"Content-Type", "application/json"}, {"Authorization", "t0k"}}
            << QList<QByteArray>{"X-App-Shuffle-Capable", "Accept-Encoding", "Content-Type", "Authorization"} << QByteArray("gzip");
        // Names match regardless of case. The caller's value replaces the default, while the
        // header keeps its place and its spelling "Accept-Encoding", so it is not sent twice.
        QTest::newRow("caller wins on equal names")
            << HttpHeaders{{"accept-encoding", "identity"}} << QList<QByteArray>{"X-App-Shuffle-Capable", "Accept-Encoding"}
            << QByteArray("identity");
    }
    void capabilityHeaders() {
        QFETCH(HttpHeaders, caller);
        QFETCH(QList<QByteArray>, names);
        QFETCH(QByteArray, encoding);
        FakeTransport transport;
        transport.setFallback(Answer::json(200, "{}"));
        // This copy is compared after the call to show that the shim adds its headers to a set of
        // its own and leaves the caller's as it was.
        const HttpHeaders before = caller;
        awaitTask(resilient_http_shim::get(kUrl, caller));
        const HttpHeaders sent = transport.requests.first().headers;
        QCOMPARE(sent.names(), names);
        QCOMPARE(sent.value("X-App-Shuffle-Capable"), QByteArray("true"));
        QCOMPARE(sent.value("Accept-Encoding"), encoding);
        QCOMPARE(caller, before);

        // A write adds its idempotency key after them.
        transport.requests.clear();
        awaitTask(resilient_http_shim::post(kUrl, caller, "{}"));
        QCOMPARE(transport.requests.first().headers.names(), names + QList<QByteArray>{"X-Idempotency-Key"});

        // The plain retrying writes send the caller's headers and the key alone.
        transport.requests.clear();
        awaitTask(ResilientHttp::put(kUrl, "{}", caller));
        HttpHeaders plain = transport.requests.first().headers;
        // The check passes only if the key was there, and removing it leaves what must equal the
        // caller's headers.
        QVERIFY(plain.remove("X-Idempotency-Key"));
        QCOMPARE(plain, caller);
        QCOMPARE(transport.requests.first().method, QByteArray("PUT"));
    }

    // A try given up on (its time-out, a gateway status) may have been carried out by the server:
    // every try of one write carries one idempotency key, so the server recognises the repeats.
    // The next write gets another; a key the caller chose (one the offline queue keeps) is kept;
    // reads carry none.
    void everyTryOfOneWriteCarriesOneKey_data() {
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<bool>("shim");
        QTest::addColumn<QByteArray>("callerKey");
        QTest::addColumn<int>("keyed");  // 1: one key on every try, 0: none
        QTest::newRow("POST, retrying helpers") << QByteArray("POST") << false << QByteArray() << 1;
        QTest::newRow("PUT, retrying helpers") << QByteArray("PUT") << false << QByteArray() << 1;
        QTest::newRow("DELETE, retrying helpers") << QByteArray("DELETE") << false << QByteArray() << 1;
        QTest::newRow("POST, shim") << QByteArray("POST") << true << QByteArray() << 1;
        QTest::newRow("PATCH, shim") << QByteArray("PATCH") << true << QByteArray() << 1;
        QTest::newRow("caller's key kept") << QByteArray("POST") << false << QByteArray("answer:ue1:q7#k") << 1;
        QTest::newRow("GET carries none") << QByteArray("GET") << true << QByteArray() << 0;
    }
    void everyTryOfOneWriteCarriesOneKey() {
        QFETCH(QByteArray, method);
        QFETCH(bool, shim);
        QFETCH(QByteArray, callerKey);
        QFETCH(int, keyed);
        FakeTransport transport;
        // Gives two different reasons for another try, a time-out and then a gateway status,
        // before the third try succeeds. The key has to survive both.
        transport.on(method, kUrl.path(), {Answer::fail(Fault::Hang), Answer::json(503, "busy"), Answer::json(201, "{}")});
        HttpHeaders headers{{"Content-Type", "application/json"}};
        if (!callerKey.isEmpty()) headers.set(QByteArray("X-Idempotency-Key"), callerKey);
        // Each call of this lambda is a new write as far as the helpers are concerned, which is
        // what the second half of the test relies on.
        const auto send = [&] {
            return shim ? resilient_http_shim::send(method, kUrl, headers, "{}") : ResilientHttp::send(method, kUrl, "{}", headers);
        };
        QCOMPARE(run(clock_, send).text, QStringLiteral("status 201"));
        QCOMPARE(transport.requests.size(), 3);
        QSet<QByteArray> keys;
        // A missing header reads as an empty value. A GET therefore adds one empty entry to the
        // set, and the size check below holds for keyed and unkeyed rows alike; a key on only some
        // of the tries would give two entries.
        for (const HttpRequest& r : transport.requests) keys << r.headers.value("X-Idempotency-Key");
        QCOMPARE(keys.size(), 1);
        const QByteArray key = *keys.begin();
        QCOMPARE(key.isEmpty(), keyed == 0);
        if (!callerKey.isEmpty()) QCOMPARE(key, callerKey);
        // Only a generated key has to differ from write to write, so rows without a key or with
        // the caller's own end here.
        if (!keyed || !callerKey.isEmpty()) return;
        transport.requests.clear();
        transport.on(method, kUrl.path(), Answer::json(201, "{}"));
        QCOMPARE(run(clock_, send).text, QStringLiteral("status 201"));
        QVERIFY(transport.requests.first().headers.value("X-Idempotency-Key") != key);
    }

    void callIgnoresAnythingAfterItsFirstOutcome() {
        // The call is driven by hand without a transport. Expiring settles it, so the 200 that
        // comes later must not turn the time-out into a success.
        HttpCall call(HttpRequest{"GET", kUrl, {}, {}});
        call.expire(30000);
        HttpReply late;
        late.statusCode = 200;
        call.complete(late);
        QVERIFY_THROWS_EXCEPTION(TimeOutFailure, call.takeResult());
    }

    void compressionThreshold_data() {
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("gzip");
        // The limit itself still goes out raw; compression starts one byte above 10240. What
        // counts is the size of the serialised JSON, not of the text inside it.
        QTest::newRow("10240 bytes raw") << 10240 << false;
        QTest::newRow("10241 bytes gzip") << 10241 << true;
    }
    void compressionThreshold() {
        QFETCH(int, size);
        QFETCH(bool, gzip);
        FakeTransport transport;
        transport.setFallback(Answer::json(201, "{}"));
        // {"a":"xxx…"} is 8 bytes of framing plus the text.
        nlohmann::ordered_json body{{"a", std::string(size - 8, 'x')}};
        // Confirms the framing sum before it is relied on: for 10240 bytes the text is 10232
        // characters, and an error here would test the wrong side of the limit.
        QCOMPARE(int(body.dump().size()), size);
        awaitTask(HttpCompression::postJson(kUrl.toString(), body, HttpHeaders{{"Authorization", "t"}}));
        const HttpRequest sent = transport.requests.first();
        QCOMPARE(sent.headers.value("Content-Type"), QByteArray("application/json"));
        QCOMPARE(sent.headers.contains("Content-Encoding"), gzip);
        // Posting through HttpCompression does not add the shim's capability headers.
        QVERIFY(!sent.headers.contains("X-App-Shuffle-Capable"));
        // Brings both rows to plain JSON, so that one comparison shows the body unchanged whether
        // or not it was compressed.
        const QByteArray plain = gzip ? *GzipCodec::inflate(sent.body, kMaxReplyBytes) : sent.body;
        QCOMPARE(plain, QByteArray::fromStdString(body.dump()));
        // These two bytes open every gzip stream, which tells it from a bare zlib or deflate one.
        if (gzip) QVERIFY(sent.body.startsWith("\x1f\x8b"));
    }

    void compressionRefusesDelete() {
        FakeTransport transport;
        // Caught by hand because the message is checked as well as the type.
        try {
            awaitTask(HttpCompression::send(QStringLiteral("DELETE"), kUrl.toString(), nlohmann::ordered_json::object(),
                                            {}, QStringLiteral("x")));
            QFAIL("DELETE was accepted");
        } catch (const HttpArgumentError& e) {
            QCOMPARE(e.message(), QStringLiteral("Unsupported method: DELETE"));
        }
        // The method is refused before anything reaches the transport.
        QVERIFY(transport.requests.isEmpty());
    }

    void deduplicatorSharesOneRequest() {
        FakeTransport transport;
        // The delay of 100 ms keeps the first request under way while the second caller joins. Had
        // the second caller sent its own request, it would have received "second".
        transport.on("GET", kUrl.path(), QList<Answer>{Answer::json(200, "first").after(100), Answer::json(200, "second")});
        auto op = [] { return ResilientHttp::get(kUrl); };
        // Both calls are made before either is awaited; awaiting the first at once would finish it
        // and leave nothing to share. The lambda is kept in a named variable because its coroutine
        // still reads op from the closure after it has been suspended.
        auto both = [op]() -> QCoro::Task<QList<QByteArray>> {
            auto a = RequestDeduplicator::run(QStringLiteral("swr x"), op);
            auto b = RequestDeduplicator::run(QStringLiteral("swr x"), op);
            HttpReply ra = co_await std::move(a);
            HttpReply rb = co_await std::move(b);
            co_return QList<QByteArray>{ra.body, rb.body};
        };
        QCOMPARE(awaitTask(both()), (QList<QByteArray>{"first", "first"}));
        QCOMPARE(transport.requests.size(), 1);
        // The key is given up when the shared request ends, so this is no cache: the next call
        // with the same key goes to the transport and gets "second".
        QCOMPARE(RequestDeduplicator::inFlightCount(), 0);
        QCOMPARE(awaitTask(RequestDeduplicator::run(QStringLiteral("swr x"), op)).body, QByteArray("second"));
        QCOMPARE(transport.requests.size(), 2);
    }

    void deduplicatorSharesFailureAndFreesKey() {
        FakeTransport transport;
        // This kind of fault is not retried, so a single request fails after 10 ms, while both
        // callers are waiting on it.
        transport.on("GET", kUrl.path(), QList<Answer>{Answer::fail(Fault::Other).after(10), Answer::json(200, "ok")});
        auto op = [] { return ResilientHttp::get(kUrl); };
        auto both = [op]() -> QCoro::Task<int> {
            auto a = RequestDeduplicator::run(QStringLiteral("k"), op);
            auto b = RequestDeduplicator::run(QStringLiteral("k"), op);
            int failures = 0;
            // Each waiter has its own handler, so a count of 2 shows that the failure reached both
            // and was not used up by the first.
            try { co_await std::move(a); } catch (const std::runtime_error&) { ++failures; }
            try { co_await std::move(b); } catch (const std::runtime_error&) { ++failures; }
            co_return failures;
        };
        QCOMPARE(awaitTask(both()), 2);
        QCOMPARE(transport.requests.size(), 1);
        // A failure frees the key just as a success does; otherwise later callers would keep
        // getting the old failure.
        QCOMPARE(awaitTask(RequestDeduplicator::run(QStringLiteral("k"), op)).body, QByteArray("ok"));
    }

    // The production transport against real sockets.
    void qtTransportInflatesGzipReplies() {
        // Sockets run in real time, which the virtual clock from init does not follow, so the real
        // clock is put back before the call.
        Clock::setSource(nullptr);
        const QByteArray json = R"({"success":true,"data":[1,2,3]})";
        const QByteArray gz = *GzipCodec::compress(json);
        CannedServer server("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Encoding: gzip\r\n"
                            "Content-Length: " + QByteArray::number(gz.size()) + "\r\nConnection: close\r\n\r\n" + gz);
        // The shim sends through whichever transport is current, so the Qt one has to be chosen
        // before the call.
        HttpTransport::setCurrent(&QtHttpTransport::instance());
        const HttpReply reply = awaitTask(resilient_http_shim::get(server.url(QStringLiteral("/api/ping"))));
        QCOMPARE(reply.statusCode, 200);
        QCOMPARE(reply.body, json);
        // Header names carry no case, so the request is lower-cased before the search.
        QVERIFY(server.received.toLower().contains("accept-encoding: gzip"));
        QVERIFY(server.received.contains("X-App-Shuffle-Capable: true"));
    }

    void qtTransportReportsRefusedConnections() {
        Clock::setSource(nullptr);
        quint16 port = 0;
        {
            // Takes a free port from the system and gives it up at the end of the block, so that
            // nothing listens on it when the request is made.
            QTcpServer probe;
            probe.listen(QHostAddress::LocalHost, 0);
            port = probe.serverPort();
        }
        const QUrl closed(QStringLiteral("http://127.0.0.1:%1/api/ping").arg(port));
        // The refusal must come back as its own kind of failure, not as a time-out after the 5
        // seconds allowed.
        QVERIFY_THROWS_EXCEPTION(ConnectionFailure,
                                 awaitTask(ResilientFuture::sendOnce(
                                     [closed] { return QtHttpTransport::instance().start(HttpRequest{"GET", closed, {}, {}}); },
                                     5000)));
    }

    // A compressed reply comes back plain whoever chose the encoding: the caller asking gzip itself
    // (the shim) or Qt negotiating it for a plain request, from a server that compresses only
    // when asked to.
    void compressedRepliesComeBackPlain_data() {
        QTest::addColumn<bool>("callerAsksGzip");
        QTest::addColumn<bool>("serverCompresses");
        QTest::newRow("shim, gzip reply") << true << true;
        QTest::newRow("shim, identity reply") << true << false;
        QTest::newRow("plain request, gzip reply") << false << true;
        QTest::newRow("plain request, identity reply") << false << false;
    }
    void compressedRepliesComeBackPlain() {
        QFETCH(bool, callerAsksGzip);
        QFETCH(bool, serverCompresses);
        Clock::setSource(nullptr);
        const QByteArray json = R"({"success":true,"data":[1,2,3]})";
        bool compressed = false;
        CannedServer server([&](const QByteArray& request) {
            // With no such header the server answers plain, so in the rows for plain requests it
            // compresses only if Qt has asked for gzip by itself.
            compressed = serverCompresses && request.toLower().contains("accept-encoding:") &&
                         request.toLower().contains("gzip");
            if (!compressed) return response("200 OK\r\nContent-Type: application/json", json);
            return response("200 OK\r\nContent-Type: application/json\r\nContent-Encoding: gzip", *GzipCodec::compress(json));
        });
        HttpTransport::setCurrent(&QtHttpTransport::instance());
        const QUrl url = server.url(QStringLiteral("/api/ping"));
        const HttpReply reply = callerAsksGzip ? awaitTask(resilient_http_shim::get(url)) : awaitTask(ResilientHttp::get(url));
        // Shows that the row tested what it names: had the client not asked for gzip, the server
        // would have answered plain and the body check would pass without any inflating.
        QCOMPARE(compressed, serverCompresses);
        QCOMPARE(reply.statusCode, 200);
        QCOMPARE(reply.body, json);
        // The body is already plain, so the header has to go too, or a reader trusting it would
        // try to inflate the body again.
        QVERIFY(!reply.headers.contains("Content-Encoding"));
    }

    // What a hostile server sends to blow the client's memory fails the call as a client failure
    // instead of being held: a gzip bomb (inflated here or by Qt), a length above the limit, or a
    // body that keeps coming without one.
    void oversizedRepliesFail_data() {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("callerAsksGzip");
        QTest::addColumn<qint64>("limit");
        // 64 MiB of zeros shrink to a small fraction of that, so neither the announced length nor
        // the bytes on the wire give the size away; only counting the inflated output does.
        const QByteArray bomb = *GzipCodec::compress(QByteArray(64 * 1024 * 1024, '\0'));
        const QByteArray gzipped = response("200 OK\r\nContent-Encoding: gzip", bomb);
        // This row and the next send the same bytes through two decoders. When the caller sets
        // Accept-Encoding, Qt leaves the body compressed and the transport inflates it; otherwise
        // Qt decodes it.
        QTest::newRow("gzip bomb inflated here") << gzipped << true << kMaxReplyBytes;
        QTest::newRow("gzip bomb decoded by Qt") << gzipped << false << kMaxReplyBytes;
        // Just two bytes follow the announced 100000000, so the limit is put to the test by the
        // header and not by a large body.
        QTest::newRow("announced above the limit")
            << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 100000000\r\nConnection: close\r\n\r\n{}") << false
            << kMaxReplyBytes;
        // Without a length the limit can only be applied while the body arrives: 5000 bytes come
        // against a limit of 1000.
        QTest::newRow("unannounced body above the limit")
            << QByteArray("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n") + QByteArray(5000, 'x') << false << qint64(1000);
        // 5000 equal characters compress to well below 1000 bytes, so the limit is passed only
        // after inflating.
        QTest::newRow("gzip above a small limit") << response("200 OK\r\nContent-Encoding: gzip", *GzipCodec::compress(QByteArray(5000, 'x')))
                                                  << true << qint64(1000);
    }
    void oversizedRepliesFail() {
        QFETCH(QByteArray, reply);
        QFETCH(bool, callerAsksGzip);
        QFETCH(qint64, limit);
        Clock::setSource(nullptr);
        CannedServer server(reply);
        HttpRequest request{"GET", server.url(QStringLiteral("/api/big")), {}, {}, limit};
        if (callerAsksGzip) request.headers.set("Accept-Encoding", "gzip");
        QVERIFY_THROWS_EXCEPTION(ClientFailure, sendOnce(request));
        // Within the limit the same kinds of reply are read.
        request.maxReplyBytes = 100 * 1024 * 1024;
        // Only the two rows with the limit of 1000 are repeated. Both carry 5000 bytes once
        // decoded, and the server answers the second connection with the same reply.
        if (limit < 5000) QCOMPARE(sendOnce(request).body.size(), 5000);
    }

    // A redirect may not carry the sign-in token to another origin: such a call ends with the
    // redirect reply itself. Same-origin redirects and anonymous ones are followed.
    void redirectsKeepTheTokenAtHome_data() {
        QTest::addColumn<bool>("authorised");
        QTest::addColumn<bool>("otherOrigin");
        QTest::addColumn<int>("status");
        QTest::newRow("authorised, same origin") << true << false << 200;
        // The 307 is handed to the caller as the result instead of being raised as a failure.
        QTest::newRow("authorised, other origin") << true << true << 307;
        QTest::newRow("anonymous, other origin") << false << true << 200;
    }
    void redirectsKeepTheTokenAtHome() {
        QFETCH(bool, authorised);
        QFETCH(bool, otherOrigin);
        QFETCH(int, status);
        Clock::setSource(nullptr);
        // Both servers run on the loopback host but on different ports, and a different port is
        // enough to make another origin.
        CannedServer elsewhere(response("200 OK", "elsewhere"));
        CannedServer api([&](const QByteArray& request) {
            // The space after the path makes this match /b alone. Any other request, such as the
            // first one for /a, gets the redirect.
            if (request.startsWith("GET /b ")) return response("200 OK", "home");
            // The same-origin row uses a relative target, the others the full URL with the second
            // server's port.
            const QByteArray target = otherOrigin ? elsewhere.url(QStringLiteral("/b")).toEncoded() : QByteArray("/b");
            return response("307 Temporary Redirect\r\nLocation: " + target, {});
        });
        HttpRequest request{"GET", api.url(QStringLiteral("/a")), {}, {}};
        if (authorised) request.headers.set("Authorization", "Bearer t0k-secret");
        const HttpReply reply = sendOnce(request);
        QCOMPARE(reply.statusCode, status);
        // Checked in every row, whatever the status: the token must not appear in anything the
        // other server received.
        QVERIFY(!elsewhere.received.contains("t0k-secret"));
        // The body tells which server answered, so a 200 from the wrong one does not pass.
        if (status == 200) QCOMPARE(reply.body, QByteArray(otherOrigin ? "elsewhere" : "home"));
    }

    // A 200 whose body is cut off is no success.
    // The status goes to the caller's hook as soon as the reply's head is read, once, before
    // the body (here half a second later) arrives and the call finishes; through the retrying
    // helpers too, as the offline queue sends.
    void statusIsReportedBeforeTheBody_data() {
        QTest::addColumn<int>("status");
        QTest::newRow("accepted") << 201;
        QTest::newRow("conflict") << 409;
        QTest::newRow("refused") << 400;
    }
    void statusIsReportedBeforeTheBody() {
        QFETCH(int, status);
        Clock::setSource(nullptr);
        // A bare server is used because the head and the body must be sent apart, while
        // CannedServer writes its answer in one piece.
        QTcpServer server;
        QVERIFY(server.listen(QHostAddress::LocalHost, 0));
        connect(&server, &QTcpServer::newConnection, &server, [&server, status] {
            QTcpSocket* socket = server.nextPendingConnection();
            connect(socket, &QTcpSocket::readyRead, socket, [socket, status] {
                if (!socket->readAll().contains("\r\n\r\n")) return;
                socket->write("HTTP/1.1 " + QByteArray::number(status) + " X\r\nContent-Type: application/json\r\nContent-Length: 2\r\n\r\n");
                // Pushes the head out now, so that the pause lies between head and body on the
                // wire.
                socket->flush();
                // The socket is the timer's context, so the write is dropped if the socket is
                // destroyed within the half second.
                QTimer::singleShot(500, socket, [socket] { socket->write("{}"); });
            });
        });
        QElapsedTimer clock;
        QList<std::pair<int, qint64>> reported;
        HttpRequest request{"POST", QUrl(QStringLiteral("http://127.0.0.1:%1/api/x").arg(server.serverPort())), {}, "{}"};
        request.onStatus = [&](int code) { reported.append({code, clock.elapsed()}); };
        clock.start();
        const HttpReply reply = awaitTask(ResilientHttp::send(request));
        const qint64 finished = clock.elapsed();
        QCOMPARE(reply.statusCode, status);
        // None of the three statuses leads to another try, so the hook must run exactly once even
        // through the retrying helper.
        QCOMPARE(reported.size(), 1);
        QCOMPARE(reported.first().first, status);
        // The body follows the head by 500 ms. A report before 300 ms cannot have waited for it,
        // and a finish at 450 ms or later shows the reply did; the gaps on both sides allow for
        // timing jitter.
        QVERIFY2(reported.first().second < 300 && finished >= 450,
                 qPrintable(QStringLiteral("status at %1 ms, reply at %2 ms").arg(reported.first().second).arg(finished)));
    }

    // A server that took the request and says nothing is told apart from one that cannot be
    // reached: the first reports the request sent (once) before its time-out, the second never.
    void sentIsReportedOnceTheServerHasTheRequest() {
        Clock::setSource(nullptr);
        QTcpServer silent;
        QVERIFY(silent.listen(QHostAddress::LocalHost, 0));
        QList<QTcpSocket*> held;
        // Takes the connection and does nothing more. The socket stays open and unanswered, so the
        // request can end only by its time-out of 700 ms.
        connect(&silent, &QTcpServer::newConnection, &silent, [&] { held << silent.nextPendingConnection(); });
        int sent = 0;
        HttpRequest request{"GET", QUrl(QStringLiteral("http://127.0.0.1:%1/api/ping").arg(silent.serverPort())), {}, {}};
        request.onSent = [&sent] { ++sent; };
        auto start = [request] { return QtHttpTransport::instance().start(request); };
        QVERIFY_THROWS_EXCEPTION(TimeOutFailure, awaitTask(ResilientFuture::sendOnce(start, 700)));
        QCOMPARE(sent, 1);

        // Again a port that was free a moment ago and has no listener now, so connecting is
        // refused.
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
        const quint16 closed = probe.serverPort();
        probe.close();
        request.url = QUrl(QStringLiteral("http://127.0.0.1:%1/api/ping").arg(closed));
        sent = 0;
        // The earlier lambda holds its own copy of the request with the old URL, so a new one is
        // needed after the change. Both copies report to the same counter, which is why it was set
        // back to 0.
        auto refused = [request] { return QtHttpTransport::instance().start(request); };
        QVERIFY_THROWS_EXCEPTION(ConnectionFailure, awaitTask(ResilientFuture::sendOnce(refused, 2000)));
        QCOMPARE(sent, 0);
    }

    // A server that holds six replies (a slow answer to each) leaves a seventh request its own
    // connection: it is sent at once and answered within its time-out, instead of waiting inside
    // the client for a connection while its time-out runs out (a write then timed out before it
    // was sent, and was sent again).
    void aRequestNeverWaitsForAConnectionAnotherHolds() {
        Clock::setSource(nullptr);
        QTcpServer server;
        QVERIFY(server.listen(QHostAddress::LocalHost, 0));
        int connections = 0;
        connect(&server, &QTcpServer::newConnection, &server, [&] {
            QTcpSocket* socket = server.nextPendingConnection();
            // The answer is fixed by the order of connecting: with a limit of 6, connections 1 to
            // 6 give false and the seventh gives true.
            const bool answer = ++connections > QtHttpTransport::kConnectionsPerManager;
            connect(socket, &QTcpSocket::readyRead, socket, [socket, answer] {
                if (!answer || !socket->readAll().contains("\r\n\r\n")) return;
                socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 2\r\n\r\n{}");
            });
        });
        const QUrl url(QStringLiteral("http://127.0.0.1:%1/api/slow").arg(server.serverPort()));
        // Keeping the calls here keeps them open, and with them the connections they occupy.
        std::vector<HttpCallPtr> held;
        for (int i = 0; i < QtHttpTransport::kConnectionsPerManager; ++i)
            held.emplace_back(QtHttpTransport::instance().start(HttpRequest{"GET", url, {}, {}}));
        // Runs the event loop until every held request has its connection. Without this wait the
        // write could be among the first ones and would get no answer.
        QTRY_COMPARE(connections, QtHttpTransport::kConnectionsPerManager);
        auto write = [url] { return QtHttpTransport::instance().start(HttpRequest{"POST", url, {}, "{}"}); };
        QCOMPARE(awaitTask(ResilientFuture::sendOnce(write, 3000)).statusCode, 200);
        // Settles the calls the server left unanswered, so they do not stay pending once the test
        // and its server are gone.
        for (HttpCallPtr& call : held) call->expire(0);
    }

    void truncatedBodyFails() {
        Clock::setSource(nullptr);
        // Announces 100 bytes but sends 5 and closes. The 200 has already arrived by then, so
        // success must depend on the length as well as on the status.
        CannedServer server(QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 100\r\nConnection: close\r\n\r\n{\"a\":"));
        QVERIFY_THROWS_EXCEPTION(TransportFailure, sendOnce(HttpRequest{"GET", server.url(QStringLiteral("/x")), {}, {}}));
    }

    // A streamed call reads the reply's framing itself: the body as it was meant, and a body cut
    // short or a head out of bounds as a failure, never as a whole reply.
    void streamedRepliesKeepTheirFraming_data() {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<int>("status");
        // For a failing row this is what was handed over before the failure; a streamed body is
        // passed on as it comes and cannot be taken back.
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("error");
        // With neither a length nor chunks, the close is the regular end of the body and no error.
        QTest::newRow("until the close") << QByteArray("HTTP/1.1 200 OK\r\n\r\ndata: a\n\n") << 200 << QByteArray("data: a\n\n") << QString();
        QTest::newRow("by length, nothing past it")
            << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nhelloEXTRA") << 200 << QByteArray("hello") << QString();
        // The sizes 5 and 6 frame "hello" and " world". The extension after the semicolon and the
        // trailer after the zero chunk belong to the framing and must not show up in the body.
        QTest::newRow("chunked, with an extension and a trailer")
            << QByteArray("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5;x=1\r\nhello\r\n6\r\n world\r\n0\r\nX-T: 1\r\n\r\n")
            << 200 << QByteArray("hello world") << QString();
        // A 100 is only provisional, so its head is skipped and the status reported is the 201
        // that follows.
        QTest::newRow("after an interim answer") << QByteArray("HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 201 Created\r\nContent-Length: 2\r\n\r\nok")
                                                 << 201 << QByteArray("ok") << QString();
        // A 204 has no body by definition, so the missing length is no error.
        QTest::newRow("no content") << QByteArray("HTTP/1.1 204 No Content\r\n\r\n") << 204 << QByteArray() << QString();
        // The zero chunk is missing. It is the only sign of a complete chunked body, so the close
        // counts as a cut even though the chunk before it came whole.
        QTest::newRow("chunked, cut before the last chunk")
            << QByteArray("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n") << 200 << QByteArray("hello")
            << QStringLiteral("Connection closed");
        QTest::newRow("by length, cut short") << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 9\r\n\r\nhel") << 200 << QByteArray("hel")
                                              << QStringLiteral("Connection closed");
        // Chunk sizes are hexadecimal and "zz" is not, so no body is delivered. The status stays
        // 200 because the head had been read by then.
        QTest::newRow("a chunk size that is no number")
            << QByteArray("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\nhello\r\n0\r\n\r\n") << 200 << QByteArray()
            << QStringLiteral("malformed chunked body");
        // The status stays 0 when no valid head has been read, here as in the next row.
        QTest::newRow("no HTTP at all") << QByteArray("SSH-2.0-OpenSSH\r\n\r\n") << 0 << QByteArray() << QStringLiteral("malformed reply");
        // 102400 bytes of padding and no blank line: the head has to be given up at 65536 bytes
        // instead of being gathered without end.
        QTest::newRow("a head without end") << QByteArray("HTTP/1.1 200 OK\r\nX-Pad: " + QByteArray(100 * 1024, 'p')) << 0 << QByteArray()
                                            << QStringLiteral("reply head larger than 65536 bytes");
    }
    void streamedRepliesKeepTheirFraming() {
        QFETCH(QByteArray, reply);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, error);
        Clock::setSource(nullptr);
        CannedServer server(reply);
        std::unique_ptr<HttpStreamCall> call(QtHttpTransport::instance().startStream(HttpRequest{"POST", server.url(QStringLiteral("/s?stream=true")), {}, "{}"}));
        QByteArray received;
        // Connected before the event loop runs again, so no part of the body can arrive unheard.
        connect(call.get(), &HttpStreamCall::bodyReceived, this, [&received](const QByteArray& bytes) { received += bytes; });
        // Success and failure both end in isDone(), so the wait is the same for every row; the
        // checks below tell them apart.
        QTRY_VERIFY_WITH_TIMEOUT(call->isDone(), 5000);
        QCOMPARE(call->statusCode(), status);
        QCOMPARE(received, body);
        QCOMPARE(call->errorText(), error);
        QVERIFY(server.received.startsWith("POST /s?stream=true HTTP/1.1\r\nHost: 127.0.0.1:"));
        // The request is framed by the stream call itself: the length counts the two bytes of
        // "{}", the body follows the blank line directly, and the connection is asked to close
        // after the reply.
        QVERIFY(server.received.endsWith("Content-Length: 2\r\nConnection: close\r\n\r\n{}"));
    }
};

REGISTER_TEST(HttpTransportTest);
#include "http_transport_test.moc"
