/*
 * Puts a sandbox server under a seeded mix of valid, altered and malformed requests and checks
 * that it stays up, answers and holds its memory. LoadPlan turns the server's own route list and a
 * table of known request bodies into Shots; the test queues them and runShots() sends them, eight
 * at a time, while record() gathers failures. Beside that load, Probe objects talk to the server
 * over raw sockets and wait to be closed. All of it runs on one thread's event loop, so the probes
 * advance while the test waits for replies. A first, smaller run sets the memory figure that the
 * main run is measured against, and so has to come first.
 */
#include <QElapsedTimer>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QTest>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>

#include "tests/support/build_paths.h"
#include "tests/support/sandbox_process.h"
#include "tests/support/test_registry.h"

namespace sandbox_load {

using Json = nlohmann::ordered_json;

// One request of the run.
struct Shot {
    QByteArray verb;
    QString path;  // with its query
    QByteArray body;
    // Empty means that no Content-Encoding header is sent.
    QByteArray contentEncoding;
    // When false, the request goes out without the Authorization header.
    bool signedIn = true;
};

// Takes a positive whole number from the environment. Unset, non-numeric, zero and negative values
// all give the fallback, so "0" cannot switch the run off or leave it without time.
int envNumber(const char* name, int fallback) {
    bool ok = false;
    const int value = qEnvironmentVariable(name).toInt(&ok);
    return ok && value > 0 ? value : fallback;
}

// The requests of the run: every route of the sandbox (its own switches and the Socket.IO
// transport aside) with bodies that are empty, of the wrong shape, wrong-typed, nested, cut off,
// not JSON or wrongly encoded, the client's own bodies with a field taken out or changed, and
// reads with hostile query values.
class LoadPlan {
public:
    LoadPlan(quint32 seed, const QStringList& routes, const Json& walkRows) : rng_(seed) {
        for (const QString& route : routes) {
            // A route reads like "GET /api/ping": the part before the first space is the verb, and
            // everything after it the pattern.
            const QString verb = route.section(QLatin1Char(' '), 0, 0);
            const QString pattern = route.section(QLatin1Char(' '), 1);
            // All shots share one sign-in, so routes that would end the session or remove the
            // account are left out; after one of them the rest of the run would mostly exercise
            // refusals. The sandbox's own switches could change the server's behaviour in the
            // middle of the run.
            if (pattern.startsWith(QLatin1String("/__sandbox")) || pattern.startsWith(QLatin1String("/socket.io")) ||
                pattern.contains(QLatin1String("logOut"), Qt::CaseInsensitive) || pattern.contains(QLatin1String("delete-account")))
                continue;
            (verb == QLatin1String("GET") ? reads_ : writes_).append({verb.toLatin1(), pattern});
        }
        for (const Json& row : walkRows)
            if (row.is_array() && row.size() > 2 && row[2].is_object() && !row[2].empty()) {
                // Rows are verb, path and body. Rows whose body is missing or empty are passed
                // over, which is what lets mutated() pick a key without checking that there is
                // one.
                walks_.push_back(row);
                for (auto it = row[2].begin(); it != row[2].end(); ++it)
                    if (!fields_.contains(QString::fromStdString(it.key()))) fields_ << QString::fromStdString(it.key());
            }
    }

    // next() picks from these three lists without looking whether they are empty, so this must
    // hold before the first call. A walk row also brings at least one field name, so fields_ is
    // filled whenever walks_ is.
    bool usable() const { return !writes_.isEmpty() && !reads_.isEmpty() && !walks_.empty(); }

    Shot next() {
        // One roll from 0 to 99 sets the mix: 0 to 24 alters a known body, 25 to 69 sends a
        // hostile body to a writing route, and 70 to 99 reads with a hostile query. That makes 25,
        // 45 and 30 percent.
        const int roll = pick(100);
        Shot shot;
        if (roll < 25) {
            const Json& row = walks_[std::size_t(pick(int(walks_.size())))];
            shot.verb = QByteArray::fromStdString(row[0].get<std::string>());
            shot.path = filled(QString::fromStdString(row[1].get<std::string>()));
            shot.body = QByteArray::fromStdString(mutated(row[2]).dump());
        } else if (roll < 70) {
            const auto& [verb, pattern] = writes_[pick(int(writes_.size()))];
            shot.verb = verb;
            shot.path = filled(pattern);
            hostileBody(shot);
        } else {
            const auto& [verb, pattern] = reads_[pick(int(reads_.size()))];
            shot.verb = verb;
            shot.path = filled(pattern) + hostileQuery();
        }
        // About one request in ten goes out unsigned, so the refusal paths see the same bodies and
        // queries.
        shot.signedIn = pick(10) != 0;
        return shot;
    }

private:
    // Gives 0 to n - 1. Every random choice of the plan goes through here, so the same seed with
    // the same routes and rows gives the same shots in the same order.
    int pick(int n) { return n <= 1 ? 0 : int(rng_.bounded(n)); }

    // One value of any JSON kind, with the edges of each: the lowest signed and highest unsigned
    // 64-bit integers, a double far beyond any integer type, nested containers and a string of
    // 5000 digits. The strings are plain ASCII, because dump() throws on text that is not valid
    // UTF-8.
    Json anyValue() {
        switch (pick(16)) {
        case 0: return "";
        case 1: return "x";
        case 2: return 0;
        case 3: return -1;
        case 4: return 2.5;
        case 5: return 1e300;
        case 6: return std::numeric_limits<qint64>::min();
        case 7: return std::numeric_limits<quint64>::max();
        case 8: return true;
        case 9: return nullptr;
        case 10: return Json::array();
        case 11: return Json::object();
        case 12: return Json::array({nullptr, "a", Json::object(), 3});
        case 13: return Json{{"a", Json::array()}, {"b", Json::object()}};
        case 14: return std::string(5000, '9');
        default: return "../../etc/passwd";
        }
    }

    // Changes one thing in a body that is otherwise right, which gets past early shape checks that
    // random bodies fail at. A quarter of the calls empty it, a quarter drop one field, and half
    // replace one field's value. The body comes in by value, so the stored row stays whole for
    // later picks.
    Json mutated(Json body) {
        std::vector<std::string> keys;
        for (auto it = body.begin(); it != body.end(); ++it) keys.push_back(it.key());
        switch (pick(4)) {
        case 0: return Json::object();
        case 1: body.erase(keys[std::size_t(pick(int(keys.size())))]); return body;
        default: body[keys[std::size_t(pick(int(keys.size())))]] = anyValue(); return body;
        }
    }

    void hostileBody(Shot& shot) {
        // The bands out of 20 are the weights: 4 empty objects, 7 objects with known field names,
        // 3 other JSON shapes, 2 broken texts, 2 empty bodies, 1 deep nesting and 1 wrong
        // encoding.
        const int kind = pick(20);
        if (kind < 4) {
            shot.body = "{}";
        } else if (kind < 11) {
            Json body = Json::object();
            // Uses field names from the walk, so that routes really look at the values. It draws
            // one to four names; a name drawn twice overwrites itself, and the object then has
            // fewer fields.
            for (int i = 0, n = 1 + pick(4); i < n; ++i) body[fields_[pick(int(fields_.size()))].toStdString()] = anyValue();
            shot.body = QByteArray::fromStdString(body.dump());
        } else if (kind < 14) {
            static const QByteArray shapes[] = {"[]", "null", "\"x\"", "7", "[{}]", "[[]]", "true"};
            // The number given to pick() has to match the length of the array above, here and for
            // the broken texts below.
            shot.body = shapes[pick(7)];
        } else if (kind < 16) {
            static const QByteArray broken[] = {"not json", "{\"a\":", "{'a': 1}", "\xff\xfe\x00", "{\"a\":1}}"};
            shot.body = broken[pick(5)];
        } else if (kind < 18) {
            shot.body = QByteArray();
        } else if (kind < 19) {
            // Within the nesting the server parses, past what any route expects.
            shot.body = QByteArray(400, '[') + QByteArray(400, ']');
        } else {
            // The body is plain JSON under a gzip label, so header and bytes contradict each
            // other.
            shot.body = "{\"a\": 1}";
            shot.contentEncoding = "gzip";
        }
    }

    QString hostileQuery() {
        static const QStringList values{"-1", "0", "1e9", "99999999999", "abc", "", "%00", "2147483647"};
        QStringList items;
        // Each key has an even chance of being added, so a query has from none to six items. With
        // limit and days drawn, the result could be "?limit=-1&days=abc"; with none drawn there is
        // no question mark either.
        for (const char* key : {"limit", "page", "type", "id", "days", "period"})
            if (pick(2) == 0) items << QStringLiteral("%1=%2").arg(QLatin1String(key), values[pick(int(values.size()))]);
        return items.isEmpty() ? QString() : QLatin1Char('?') + items.join(QLatin1Char('&'));
    }

    // A route's path with its parameters (":id", "*", and the walk's "{ue}") filled from ids
    // the seed knows and a few that no route should trust.
    QString filled(QString path) {
        static const QStringList ids{"exam-card-t1", "mock-grand-1", "mock-sectional-1", "q-card-001", "q-card-002",
                                     "note-card-1", "vid-neph-1", "u-demo", "ue-00001", "ct-1", "x", "0", "-1",
                                     "..%2F..%2Fetc", QString(300, QLatin1Char('z'))};
        static const QRegularExpression param(QStringLiteral("(:[A-Za-z_]+|\\{[A-Za-z]+\\}|\\*)"));
        QRegularExpressionMatch m;
        while ((m = param.match(path)).hasMatch()) path.replace(m.capturedStart(), m.capturedLength(), ids[pick(int(ids.size()))]);
        return path;
    }

    QRandomGenerator rng_;
    // Verb and pattern of each kept route. Whatever is not a GET counts as a write.
    QList<std::pair<QByteArray, QString>> writes_, reads_;
    std::vector<Json> walks_;
    QStringList fields_;
};

// A connection that misbehaves below HTTP, run beside the load: it sends its bytes (up to a
// bound, as fast as the server takes them) and reports what the server answered once the
// server has closed the connection.
class Probe : public QObject {
public:
    // Connecting starts right here, but the rest happens in signal handlers, so a probe moves on
    // just while an event loop runs. Zero pieces means that it sends its head and then waits.
    Probe(QString name, quint16 port, QByteArray head, QByteArray piece, int pieces)
        : name_(std::move(name)), head_(std::move(head)), piece_(std::move(piece)), left_(pieces) {
        connect(&socket_, &QTcpSocket::connected, this, [this] { socket_.write(head_); more(); });
        // Each report of written bytes asks for the next piece, so the pace is set by how fast the
        // connection drains.
        connect(&socket_, &QTcpSocket::bytesWritten, this, [this] { more(); });
        connect(&socket_, &QTcpSocket::readyRead, this, [this] { answer_ += socket_.readAll(); });
        connect(&socket_, &QTcpSocket::disconnected, this, [this] { finish(); });
        // A closing peer can raise both the error and the disconnect signal, and a refused
        // connection just the error. Both lead to finish(), which acts once.
        connect(&socket_, &QTcpSocket::errorOccurred, this, [this] { finish(); });
        socket_.connectToHost(QHostAddress::LocalHost, port);
    }
    const QString& name() const { return name_; }
    bool closed() const { return closed_; }
    QByteArray statusLine() const { return answer_.left(answer_.indexOf('\r')); }
    // Counts the pieces handed to the socket, without the head. Some may still sit in buffers, so
    // the server has read at most this much of them.
    qint64 sent() const { return sent_; }

private:
    void more() {
        // One piece in flight at a time: what the server does not read is not queued here.
        if (closed_ || socket_.bytesToWrite() > 0 || left_ <= 0) return;
        --left_;
        sent_ += piece_.size();
        socket_.write(piece_);
    }
    void finish() {
        if (closed_) return;
        closed_ = true;
        // Picks up bytes that arrived together with the close, so that the status line is complete
        // when the test looks at it.
        answer_ += socket_.readAll();
    }

    QString name_;
    QByteArray head_, piece_, answer_;
    int left_;
    qint64 sent_ = 0;
    bool closed_ = false;
    // Declared last and so destroyed first: a socket still open signals its disconnect while it is
    // torn down, and finish() then needs the other fields to be alive.
    QTcpSocket socket_;
};

}  // namespace sandbox_load

using namespace sandbox_load;

// A bounded run of mixed and malformed requests against one sandbox (SANDBOX_LOAD_REQUESTS,
// default 2500, within SANDBOX_LOAD_SECONDS, default 30; SANDBOX_LOAD_SEED picks the mix): it
// must answer every one without a handler failing, keep its memory within twice what a normal
// run holds, close every connection that misbehaves below HTTP, and still answer afterwards.
class SandboxLoadTest : public QObject {
    Q_OBJECT
private slots:
    void survivesMixedAndMalformedRequests() {
        testing_support::SandboxProcess sandbox;
        // Two probes never finish their request head and expect a 408. The short deadline brings
        // that answer well within the time the test waits for the probes.
        QVERIFY(sandbox.start({QStringLiteral("--head-deadline-ms"), QStringLiteral("500")}));
        const QString base = sandbox.baseUrl().toString();
        token_ = signIn(base);
        QVERIFY(!token_.isEmpty());

        LoadPlan plan(quint32(envNumber("SANDBOX_LOAD_SEED", 8801)), routes(base), walkRows());
        // The route list and the walk table come back empty when they cannot be read, so such a
        // failure stops the test here instead of letting it run with nothing to send.
        QVERIFY(plan.usable());
        const int total = envNumber("SANDBOX_LOAD_REQUESTS", 2500);
        const int budgetMs = envNumber("SANDBOX_LOAD_SECONDS", 30) * 1000;

        // What a normal run holds at most: a few hundred requests of the mix and one body just
        // within the limit, the largest the server takes.
        for (int i = 0; i < 300; ++i) shots_.append(plan.next());
        // Failures of this first run stay in failures_ and count in the final check too.
        runShots(base, 60'000);
        // Has to come before the memory reading: the largest accepted body belongs to normal use,
        // and without it the limit of twice the normal figure would be too tight.
        QVERIFY(sendLargestBody(sandbox.port()));
        const int normalMb = sandbox.peakMemoryMb();
        QVERIFY(normalMb > 0);
        // runShots() starts at the front of the queue, so the first 300 must go. The plan itself
        // carries on, and the main run gets new shots instead of the same ones again.
        shots_.clear();
        for (int i = 0; i < total; ++i) shots_.append(plan.next());
        // Started just before the load, so that the event loop inside runShots() serves the probes
        // and the requests together.
        const auto probes = startProbes(sandbox.port());
        QElapsedTimer took;
        took.start();
        const int sent = runShots(base, budgetMs);
        // The load may be over before the last probe is closed, hence up to ten seconds more. The
        // answers are compared after this, when they are complete.
        QVERIFY2(QTest::qWaitFor([&] { return std::all_of(probes.begin(), probes.end(), [](const auto& p) { return p->closed(); }); }, 10'000),
                 "a misbehaving connection was never closed");
        const int peakMb = sandbox.peakMemoryMb();
        qInfo().noquote() << QStringLiteral("%1 requests in %2 ms; memory %3 MB normally, %4 MB at most")
                                 .arg(sent).arg(took.elapsed()).arg(normalMb).arg(peakMb);

        QVERIFY2(sandbox.isRunning(), qPrintable(sandbox.drainOutput(0).right(3000)));
        QVERIFY2(failures_.isEmpty(), qPrintable(failures_.mid(0, 20).join(QLatin1Char('\n'))));
        // Looks for failed handlers in the sandbox's log, as a second source beside the replies
        // that record() judges.
        QVERIFY2(!sandbox.drainOutput(200).contains(QLatin1String("] handler of ")), "a handler failed (see the sandbox's log)");
        // Besides the status, the amount sent is checked: 64 MB lies far below the 800 MB and 400
        // MB on offer, yet leaves room for what the system's socket buffers take in. Probes
        // without pieces have sent 0 by this count.
        for (const auto& probe : probes) {
            QVERIFY2(probe->statusLine() == expectedStatus(probe->name()),
                     qPrintable(probe->name() + QStringLiteral(": ") + QString::fromLatin1(probe->statusLine())));
            // What the server did not read stayed with the client: it stopped taking the body.
            QVERIFY2(probe->sent() < 64 << 20, qPrintable(probe->name() + QStringLiteral(" was read whole")));
        }
        // With 90 MB in the normal run, up to 180 MB passes and 181 MB fails.
        QVERIFY2(peakMb <= 2 * normalMb, qPrintable(QStringLiteral("memory grew to %1 MB (normally %2 MB)").arg(peakMb).arg(normalMb)));
        QNetworkAccessManager nam;
        std::unique_ptr<QNetworkReply> ping(nam.get(QNetworkRequest(QUrl(base + QStringLiteral("/api/ping")))));
        QVERIFY(QTest::qWaitFor([&] { return ping->isFinished(); }, 5000));
        QCOMPARE(ping->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
    }

private:
    // Goes by the probe's name, which must match the text in startProbes() exactly. Any name not
    // listed is expected to be refused as too large, so a new probe with another outcome needs its
    // own line here.
    static QByteArray expectedStatus(const QString& probe) {
        if (probe == QLatin1String("no HTTP, no newline") || probe == QLatin1String("a head that never ends")) return "HTTP/1.1 408 Request Timeout";
        if (probe == QLatin1String("bad chunk size")) return "HTTP/1.1 400 Bad Request";
        if (probe == QLatin1String("asks to close")) return "HTTP/1.1 200 OK";
        return "HTTP/1.1 413 Payload Too Large";
    }

    std::vector<std::unique_ptr<Probe>> startProbes(quint16 port) {
        const QByteArray mb(1 << 20, 'a');
        std::vector<std::unique_ptr<Probe>> probes;
        probes.push_back(std::make_unique<Probe>(QStringLiteral("no HTTP, no newline"), port, QByteArray("\x16\x03\x01\x02\x00garbage"), QByteArray(), 0));
        probes.push_back(std::make_unique<Probe>(QStringLiteral("a head that never ends"), port, QByteArray("GET /api/ping HTTP/1.1\r\nX-Slow: "), QByteArray(), 0));
        // 838860800 is 800 times 1048576, so the announced length equals the 800 pieces of 1 MB
        // that follow.
        probes.push_back(std::make_unique<Probe>(QStringLiteral("800 MB announced"), port,
                                                 QByteArray("POST /api/echo/big HTTP/1.1\r\nHost: x\r\nContent-Length: 838860800\r\n\r\n"), mb, 800));
        // Chunk sizes are hexadecimal: 100000 is 1048576, the length of the piece. Each piece is
        // thus one complete chunk, and no length is announced that the server could refuse
        // beforehand.
        probes.push_back(std::make_unique<Probe>(QStringLiteral("400 MB in chunks"), port,
                                                 QByteArray("POST /api/echo/big HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n"),
                                                 "100000\r\n" + mb + "\r\n", 400));
        // "zz" stands where a hexadecimal size belongs, so the body's framing is broken from its
        // first line.
        probes.push_back(std::make_unique<Probe>(QStringLiteral("bad chunk size"), port,
                                                 QByteArray("POST /api/echo/x HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\n"), QByteArray(), 0));
        // A well-formed request. A probe is done when its connection closes, so this one tests
        // that the server hangs up after answering.
        probes.push_back(std::make_unique<Probe>(QStringLiteral("asks to close"), port,
                                                 QByteArray("GET /api/ping HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n"), QByteArray(), 0));
        return probes;
    }

    // Sends the queued shots, eight at a time, until they are done or the budget is spent;
    // answers how many were sent.
    int runShots(const QString& base, int budgetMs) {
        QNetworkAccessManager nam;
        QElapsedTimer clock;
        clock.start();
        int next = 0, open = 0;
        // Held in a std::function so that the finished handler can call it again: each reply that
        // ends makes room for the next request.
        std::function<void()> launch = [&] {
            // The budget stops new requests, not those already under way; they still run to their
            // end or their timeout.
            while (open < 8 && next < shots_.size() && clock.elapsed() < budgetMs) {
                const Shot& shot = shots_[next++];
                QNetworkRequest request(QUrl(base + shot.path));
                request.setTransferTimeout(10'000);
                request.setRawHeader("Content-Type", "application/json");
                if (!shot.contentEncoding.isEmpty()) request.setRawHeader("Content-Encoding", shot.contentEncoding);
                if (shot.signedIn) request.setRawHeader("Authorization", token_.toUtf8());
                QNetworkReply* reply = nam.sendCustomRequest(request, shot.verb, shot.body);
                ++open;
                // Built now and copied into the handler for use in a failure message. The body is
                // cut to 120 bytes because some run to thousands.
                const QString what = QString::fromLatin1(shot.verb) + QLatin1Char(' ') + shot.path + QLatin1Char(' ') +
                                     QString::fromUtf8(shot.body.left(120));
                connect(reply, &QNetworkReply::finished, this, [&, reply, what] {
                    // The count has to drop before launch() is called, or the freed place would
                    // not be filled and the run would stall. The reply is deleted later because it
                    // is still emitting the signal being handled.
                    --open;
                    record(reply, what);
                    reply->deleteLater();
                    launch();
                });
            }
        };
        launch();
        // Done means that nothing is open and either the queue or the time has run out. With a
        // budget of 30 seconds this waits up to 50; the extra 20 leave room for the ten-second
        // transfer timeout of the last requests.
        const bool done = QTest::qWaitFor([&] { return open == 0 && (next >= shots_.size() || clock.elapsed() >= budgetMs); }, budgetMs + 20'000);
        if (!done) failures_ << QStringLiteral("%1 requests were still unanswered at the end").arg(open);
        // Smaller than the queue when the budget ran out first.
        return next;
    }

    // One body just within the limit (31 MB), as fast as the connection takes it; whether the
    // server took it.
    static bool sendLargestBody(quint16 port) {
        const qint64 size = 31LL << 20;
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, port);
        if (!socket.waitForConnected(5000)) return false;
        socket.write("POST /api/echo/largest HTTP/1.1\r\nHost: x\r\nContent-Type: text/plain\r\nContent-Length: " + QByteArray::number(size) + "\r\n\r\n");
        // Queues the whole body at once, unlike a probe, since the server is expected to take all
        // of it. The blocking waits below move the data without an event loop.
        socket.write(QByteArray(size, 'a'));
        while (socket.bytesToWrite() > 0)
            if (!socket.waitForBytesWritten(10'000)) return false;
        // The first line is enough to judge the answer. The loop ends at its line break or after
        // ten seconds without data, and an empty or partial line counts as refused.
        QByteArray answer;
        while (!answer.contains("\r\n") && socket.waitForReadyRead(10'000)) answer += socket.readAll();
        return answer.startsWith("HTTP/1.1 201");
    }

    // A handler that threw (the server's "internal error" answer) or no answer at all (the
    // server gone) is a failure; any status the routes choose is not.
    void record(QNetworkReply* reply, const QString& what) {
        // Stays 0 when no HTTP status was received at all.
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        const QByteArray body = reply->readAll();
        // Parsing with exceptions off turns a body that is not JSON into a discarded value, which
        // is no object, so it is not taken for a handler that threw.
        const Json answer = Json::parse(body.constData(), body.constData() + body.size(), nullptr, false);
        // The calls to contains() and is_string() must come before the read, as indexing a
        // constant object needs the key to exist. Calling rfind() with position 0 tests just the
        // start of the message, so "internal error: x" matches and "an internal error" does not.
        const bool threw = answer.is_object() && answer.contains("message") && answer["message"].is_string() &&
                           answer["message"].get<std::string>().rfind("internal error", 0) == 0;
        // Requests cut off by the transfer timeout also end without a status, but the client ended
        // them, so they are not listed as a missing answer.
        if (status == 0 && reply->error() != QNetworkReply::OperationCanceledError && reply->error() != QNetworkReply::TimeoutError)
            failures_ << QStringLiteral("no answer (%1): %2").arg(reply->errorString(), what);
        else if (threw)
            failures_ << QStringLiteral("%1 %2: %3").arg(status).arg(QString::fromUtf8(body.left(200)), what);
    }

    QString signIn(const QString& base) {
        QNetworkAccessManager nam;
        QNetworkRequest request(QUrl(base + QStringLiteral("/api/user/LoginWithOtp2")));
        request.setRawHeader("Content-Type", "application/json");
        std::unique_ptr<QNetworkReply> reply(nam.post(request, R"({"phone":"9876500001","userOTP":"1234","deviceType":"Windows"})"));
        if (!QTest::qWaitFor([&] { return reply->isFinished(); }, 10'000)) return {};
        const QByteArray body = reply->readAll();
        const Json answer = Json::parse(body.constData(), body.constData() + body.size(), nullptr, false);
        // Checks for an object first because value() throws on any other kind of JSON. A missing
        // or non-text token gives an empty string, and the caller stops on that.
        return answer.is_object() && answer.value("token", Json()).is_string() ? QString::fromStdString(answer["token"].get<std::string>()) : QString();
    }

    static QStringList routes(const QString& base) {
        QNetworkAccessManager nam;
        std::unique_ptr<QNetworkReply> reply(nam.get(QNetworkRequest(QUrl(base + QStringLiteral("/__sandbox/routes")))));
        if (!QTest::qWaitFor([&] { return reply->isFinished(); }, 10'000)) return {};
        // An entry that is not text is dropped, and a reply of another shape gives an empty list.
        const QByteArray body = reply->readAll();
        const Json answer = Json::parse(body.constData(), body.constData() + body.size(), nullptr, false);
        QStringList out;
        if (answer.is_object() && answer.value("data", Json()).is_array())
            for (const Json& r : answer["data"])
                if (r.is_string()) out << QString::fromStdString(r.get<std::string>());
        return out;
    }

    // The bodies the program itself sends, from the endpoint walk's table.
    static Json walkRows() {
        // A missing or unreadable table gives an empty array, which later shows as a plan that is
        // not usable.
        QFile file(build_paths::source(QStringLiteral("tests/sandbox/fixtures/endpoint_walk.json")));
        if (!file.open(QIODevice::ReadOnly)) return Json::array();
        const QByteArray bytes = file.readAll();
        const Json table = Json::parse(bytes.constData(), bytes.constData() + bytes.size(), nullptr, false);
        return table.is_object() ? table.value("rows", Json::array()) : Json::array();
    }

    // Set once, before any shot is sent, and shared by all signed requests of both runs.
    QString token_;
    // Must not change while runShots() works through it, since it holds a position and references
    // into this list.
    QList<Shot> shots_;
    QStringList failures_;
};
REGISTER_TEST(SandboxLoadTest);

#include "sandbox_load_test.moc"
