/*
 * Starts one sandbox server process, talks to it over HTTP and checks that its switches change the
 * ordinary routes as told. The process and the client are shared by all tests, so init() posts a
 * reset before every test function and data row to keep one row's faults, writes and enlarged
 * lists out of the next. The switch tests flip a switch, read the effect back through the private
 * helpers, then reset and check that the seeded values return. Those helpers mostly sign in as the
 * demo student and read the student's own lists. The replay tests instead count the writes the
 * sandbox recorded, since a status alone cannot tell an applied write from a replayed answer.
 */
#include <QTcpSocket>
#include <QTest>

#include "tests/sandbox/sandbox_http.h"
#include "tests/support/sandbox_process.h"
#include "tests/support/test_registry.h"

using namespace sandbox_tests;

// The test switches under /__sandbox/ (faults, reset), idempotent replays of queued writes, the
// CDN copy of a paper, and the request log's redaction.
class SwitchesTest : public QObject {
    Q_OBJECT
private slots:
    // Runs once before everything else. If the process does not start, Qt Test runs none of the
    // test functions, so they may take sandbox.port() and sandbox.baseUrl() as usable.
    void initTestCase() { QVERIFY(sandbox.start()); }
    // Qt Test calls this before every data row as well as every plain test, and a failure here
    // keeps that row from running. It is also the first caller of http(), which creates the
    // client.
    void init() { QCOMPARE(http().postJson(QStringLiteral("/__sandbox/reset"), Json::object()).status, 200); }

    // The expect column picks the branch of checks in the test body. Status 0 stands for a request
    // that got no HTTP answer at all, as opposed to an error page.
    void faultsReplaceOrSpoilAnswers_data() {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("expect");
        QTest::newRow("502") << QStringLiteral("502") << 502 << QStringLiteral("html");
        QTest::newRow("503") << QStringLiteral("503") << 503 << QStringLiteral("html");
        QTest::newRow("504") << QStringLiteral("504") << 504 << QStringLiteral("html");
        QTest::newRow("html") << QStringLiteral("html") << 500 << QStringLiteral("html");
        QTest::newRow("empty") << QStringLiteral("empty") << 200 << QStringLiteral("empty");
        QTest::newRow("truncated") << QStringLiteral("truncated_json") << 200 << QStringLiteral("not json");
        QTest::newRow("wrong types") << QStringLiteral("wrong_types") << 200 << QStringLiteral("wrong types");
        QTest::newRow("timeout") << QStringLiteral("timeout") << 0 << QStringLiteral("no answer");
        QTest::newRow("reset") << QStringLiteral("reset") << 0 << QStringLiteral("no answer");
    }
    // Arms one fault on the ping route, sends one request through it, removes what is left of the
    // fault and only then checks the result. A second ping at the end shows that the route is
    // whole again.
    void faultsReplaceOrSpoilAnswers() {
        QFETCH(QString, mode);
        QFETCH(int, status);
        QFETCH(QString, expect);
        // Qt's client quietly resends a request whose connection was reset before any answer,
        // so a reset is armed for a few requests and cleared afterwards.
        const int count = mode == QLatin1String("reset") ? 5 : 1;
        QCOMPARE(http().postJson(QStringLiteral("/__sandbox/faults"),
                                 Json{{"path_prefix", "/api/ping"}, {"mode", mode.toStdString()}, {"count", count}}).status, 200);
        const HttpResult r = http().get(QStringLiteral("/api/ping"), {}, 1500);
        // Comes before the checks because a failing QCOMPARE returns from the function at once. It
        // also matters for the reset mode: of the five armed faults some can be unused, and they
        // would break the ping at the end.
        http().send("DELETE", QStringLiteral("/__sandbox/faults"), {});
        QCOMPARE(r.status, status);
        if (expect == QLatin1String("html")) {
            QVERIFY(r.header("Content-Type").startsWith("text/html"));
            QVERIFY(r.body.contains("<html>"));
        } else if (expect == QLatin1String("empty")) {
            QVERIFY(r.body.isEmpty());
        } else if (expect == QLatin1String("not json")) {
            // Keeps this case apart from the empty mode: an empty body would fail to parse too, so
            // the check below alone could not tell a cut answer from no content.
            QVERIFY(!r.body.isEmpty());
            QVERIFY(r.json().is_discarded());
        } else if (expect == QLatin1String("wrong types")) {
            const Json j = r.json();
            // The wrong_types answer is still well-formed JSON with its usual members. Only the
            // member types are off, so a client that parses without checking types is what this
            // mode exercises.
            QVERIFY(j.is_object());
            QVERIFY(!j["success"].is_boolean());
            QVERIFY(!j["message"].is_string());
        } else {
            // Covers timeout and reset alike. With no HTTP answer there is no body or header to
            // look at, only the network error.
            QVERIFY(r.error != QNetworkReply::NoError);
        }
        // The fault was for one request only.
        const HttpResult after = http().get(QStringLiteral("/api/ping"));
        QCOMPARE(after.status, 200);
        QCOMPARE(after.json()["message"].get<std::string>(), std::string("pong"));
    }

    // The bad-input modes spoil whatever a path answers: lists, objects, writes, parameter routes,
    // media and streamed videos alike, as the signed-in student sees them.
    void badInputModesApplyToAnyPath() {
        const Json signedIn = http().postJson(QStringLiteral("/api/user/LoginWithOtp2"),
                                              Json{{"phone", "9876500001"}, {"userOTP", "1234"}, {"deviceType", "Windows"},
                                                   {"deviceName", "sw"}, {"deviceId", "d-sw"}}).json();
        // A failed sign-in gives an empty token here instead of an exception, and the check below
        // stops the test before it would take refusals of unsigned requests for faults.
        const QByteArray token = QByteArray::fromStdString(signedIn.value("token", std::string()));
        QVERIFY(!token.isEmpty());
        const QList<std::pair<QByteArray, QByteArray>> auth{{"Authorization", token}};
        // One request per kind of route. A null body means the request is sent without a body and
        // without a Content-Type header.
        const struct {
            const char* verb;
            const char* path;
            const char* body;
        } paths[] = {
            {"GET", "/api/v3/getByCategory", nullptr},
            {"GET", "/api/v2/getAllQuestion/mock-grand-1", nullptr},
            {"GET", "/api/user/getUser", nullptr},
            {"POST", "/api/notes-annotations-v2/upsert", R"({"contentId":"note-card-1","annotations":[{"annotation_id":"sw-1"}]})"},
            {"GET", "/api/settings/device-tier-rules", nullptr},
            {"GET", "/media/images/ecg-strip.png", nullptr},
            {"GET", "/generated-media/video/lecture.mp4?size=4096", nullptr},
        };
        for (const auto& p : paths) {
            const QString path = QString::fromLatin1(p.path);
            // Sends exactly the same request each time, so a difference between the real and the
            // spoiled answer comes from the fault and not from the request.
            const auto call = [&] {
                return p.body ? http().send(p.verb, path, p.body, auth + QList<std::pair<QByteArray, QByteArray>>{{"Content-Type", "application/json"}})
                              : http().send(p.verb, path, {}, auth);
            };
            // The unspoiled answer is the yardstick for the modes below. It has to be a non-empty
            // 200, since truncation is judged by a smaller size and wrong types by a different
            // body.
            const HttpResult real = call();
            QVERIFY2(real.status == 200 && !real.body.isEmpty(), p.path);
            for (const char* mode : {"truncated_json", "wrong_types", "empty", "html"}) {
                // The fault is armed on the path alone, with the query cut off:
                // "/generated-media/video/lecture.mp4?size=4096" becomes
                // "/generated-media/video/lecture.mp4". The request itself still carries the
                // query.
                QCOMPARE(http().postJson(QStringLiteral("/__sandbox/faults"),
                                         Json{{"path_prefix", path.section(QLatin1Char('?'), 0, 0).toStdString()},
                                              {"mode", mode}, {"count", 1}}).status, 200);
                const HttpResult bad = call();
                const QString what = QStringLiteral("%1 %2").arg(QLatin1String(mode), path);
                const std::string m = mode;
                // For the image and the video the parse failure proves little, as their real
                // bodies are not JSON either. There the smaller but non-zero size is what shows
                // the cut.
                if (m == "truncated_json") QVERIFY2(!bad.body.isEmpty() && bad.body.size() < real.body.size() && bad.json().is_discarded(), qPrintable(what));
                // This holds for the media routes too, so in this mode they must answer with
                // something that parses as JSON in place of the image or video bytes.
                if (m == "wrong_types") QVERIFY2(!bad.json().is_discarded() && bad.body != real.body, qPrintable(what));
                if (m == "empty") QVERIFY2(bad.status == 200 && bad.body.isEmpty(), qPrintable(what));
                // An html fault armed without a status answers 500.
                // aSpoiledAnswerIsReplayedNotReapplied passes a status of its own to get a 503
                // page from the same mode.
                if (m == "html") QVERIFY2(bad.status == 500 && bad.header("Content-Type").startsWith("text/html"), qPrintable(what));
            }
            QCOMPARE(call().status, 200);  // each fault was for one request only
        }
    }

    // Order matters, as the count is used up along the way. The fault allows two hits; the GET and
    // the PUT do not match and must not use one, so the first two POSTs get 503 and the third gets
    // the normal 201.
    void faultsMatchPrefixMethodAndCount() {
        QCOMPARE(http().postJson(QStringLiteral("/__sandbox/faults"),
                                 Json{{"path_prefix", "/api/echo/"}, {"mode", "503"}, {"method", "POST"}, {"count", 2}}).status, 200);
        QCOMPARE(http().get(QStringLiteral("/api/ping")).status, 200);                 // other path
        QCOMPARE(http().send("PUT", QStringLiteral("/api/echo/x"), "{}").status, 200);  // other method
        QCOMPARE(http().send("POST", QStringLiteral("/api/echo/x"), "{}").status, 503);
        // Doubled slashes have to be folded before the prefix is compared: "//api//echo/x" counts
        // as "/api/echo/x" and takes the second and last hit of the fault.
        QCOMPARE(http().send("POST", QStringLiteral("//api//echo/x"), "{}").status, 503);  // root with a trailing "/"
        QCOMPARE(http().send("POST", QStringLiteral("/api/echo/x"), "{}").status, 201);
        // Switches are never faulted, and bad switch bodies are refused.
        QCOMPARE(http().postJson(QStringLiteral("/__sandbox/faults"), Json{{"path_prefix", "/"}, {"mode", "503"}}).status, 200);
        // The fault just armed covers "/" and so every path by prefix. A 200 here, and the 400
        // rather than 503 on the next line, show that the switch routes are exempt; otherwise an
        // armed fault could not be removed.
        QCOMPARE(http().get(QStringLiteral("/__sandbox/faults")).status, 200);
        QCOMPARE(http().postJson(QStringLiteral("/__sandbox/faults"), Json{{"mode", "explode"}}).status, 400);
        // The "/" fault was armed without a count, so it is taken away explicitly. The ping below
        // shows that ordinary paths answer again.
        QCOMPARE(http().send("DELETE", QStringLiteral("/__sandbox/faults"), {}).status, 200);
        QCOMPARE(http().get(QStringLiteral("/api/ping")).status, 200);
    }

    // The refuse mode closes the door for a span of time, not just for one request. The first ping
    // sets it off, a bare socket finds the port closed, and after the 600 ms have passed the
    // server must answer on the same port.
    void refusedConnectionsComeBack() {
        QCOMPARE(http().postJson(QStringLiteral("/__sandbox/faults"),
                                 Json{{"path_prefix", "/api/ping"}, {"mode", "refuse"}, {"count", 1}, {"duration_ms", 600}}).status, 200);
        QVERIFY(http().get(QStringLiteral("/api/ping"), {}, 1500).error != QNetworkReply::NoError);
        // A bare TCP socket tells a refused connection from one that is accepted and then dropped.
        // To the HTTP client both would look like a network error.
        QTcpSocket probe;
        probe.connectToHost(QStringLiteral("127.0.0.1"), sandbox.port());
        QVERIFY(!probe.waitForConnected(300));
        // The refusal began no later than the failed ping above, so 700 ms more outlasts the 600
        // ms window even if the probe returned at once.
        QTest::qWait(700);
        QCOMPARE(http().get(QStringLiteral("/api/ping")).status, 200);
    }

    // Counts recorded writes next to comparing answers: equal answers show the replay, and the
    // count shows that the second send did no work.
    void replayedKeyIsAppliedOnce() {
        const QList<std::pair<QByteArray, QByteArray>> keyed{{"X-Idempotency-Key", "answer:ue-1:q-1"},
                                                             {"Content-Type", "application/json"}};
        const QByteArray body = R"({"question_id":"q-1","selected_option":"B"})";
        const HttpResult first = http().send("POST", QStringLiteral("/api/echo/answers"), body, keyed);
        QCOMPARE(first.status, 201);
        const HttpResult replay = http().send("POST", QStringLiteral("/api/echo/answers"), body, keyed);
        QCOMPARE(replay.status, 201);
        QCOMPARE(replay.body, first.body);  // the first result, time stamp included
        QCOMPARE(writes(QStringLiteral("/api/echo/answers")).size(), size_t(1));

        // The same key with a changed answer is a new write; writes without a key always apply.
        http().send("POST", QStringLiteral("/api/echo/answers"), R"({"question_id":"q-1","selected_option":"C"})", keyed);
        http().send("POST", QStringLiteral("/api/echo/answers"), body);
        http().send("POST", QStringLiteral("/api/echo/answers"), body);
        // One write from the first send and its replay, one for the changed answer under the same
        // key, and two for the sends without a key: 1 + 1 + 2 = 4.
        QCOMPARE(writes(QStringLiteral("/api/echo/answers")).size(), size_t(4));
    }

    // A write carried out whose answer the road spoiled (a proxy's 503 page after the work was
    // done, as one that gave up on a slow server sends): its retries with the same key are
    // answered as the first, spoiled while the road is, and applied once. Keys are the sender's: another student's write with the same key, or an
    // unsigned one, is carried out on its own.
    void aSpoiledAnswerIsReplayedNotReapplied() {
        // The device id is built from the phone number, so the two students sign in from different
        // devices and differ in more than the token.
        const auto signIn = [this](const char* phone) {
            const Json in = http().postJson(QStringLiteral("/api/user/LoginWithOtp2"),
                                            Json{{"phone", phone}, {"userOTP", "1234"}, {"deviceType", "Windows"},
                                                 {"deviceName", "sw"}, {"deviceId", std::string("d-") + phone}}).json();
            return QByteArray::fromStdString(in.value("token", std::string()));
        };
        const QByteArray body = R"({"question_id":"q-1","selected_option":"B"})";
        const QList<std::pair<QByteArray, QByteArray>> first{{"X-Idempotency-Key", "batch#1"}, {"Authorization", signIn("9876500001")}};
        // The html mode spoils the answer after the write was carried out, unlike the 503 mode in
        // failedWriteIsAppliedByItsReplay, which stops the write itself. A count of 2 spoils the
        // first send and its first retry and lets the third answer through.
        QCOMPARE(http().postJson(QStringLiteral("/__sandbox/faults"),
                                 Json{{"path_prefix", "/api/echo/"}, {"mode", "html"}, {"status", 503}, {"count", 2}}).status, 200);
        QCOMPARE(http().send("POST", QStringLiteral("/api/echo/batch"), body, first).status, 503);
        QCOMPARE(http().send("POST", QStringLiteral("/api/echo/batch"), body, first).status, 503);
        const HttpResult third = http().send("POST", QStringLiteral("/api/echo/batch"), body, first);
        QCOMPARE(third.status, 201);
        // The third send gets the stored result of the first, so the count is still 1. Had the
        // retries been applied, it would be 3.
        QCOMPARE(third.json()["data"]["applied_count"].get<int>(), 1);
        QCOMPARE(writes(QStringLiteral("/api/echo/batch")).size(), size_t(1));

        const QList<std::pair<QByteArray, QByteArray>> other{{"X-Idempotency-Key", "batch#1"}, {"Authorization", signIn("9876500002")}};
        // The applied count runs on across senders of the same path: 2 for the other student and 3
        // for the unsigned sender. A key looked up without regard to its sender would have
        // answered 1 again.
        QCOMPARE(http().send("POST", QStringLiteral("/api/echo/batch"), body, other).json()["data"]["applied_count"].get<int>(), 2);
        QCOMPARE(http().send("POST", QStringLiteral("/api/echo/batch"), body, {{"X-Idempotency-Key", "batch#1"}}).json()["data"]["applied_count"].get<int>(), 3);
        QCOMPARE(writes(QStringLiteral("/api/echo/batch")).size(), size_t(3));
    }

    // The counterpart of a spoiled answer. Here the fault hits before any work is done, so the 503
    // must not be kept as the key's result: the second send does the work and the third replays
    // it, which leaves one recorded write.
    void failedWriteIsAppliedByItsReplay() {
        const QList<std::pair<QByteArray, QByteArray>> keyed{{"X-Idempotency-Key", "k-503"}};
        http().postJson(QStringLiteral("/__sandbox/faults"), Json{{"path_prefix", "/api/echo/"}, {"mode", "503"}, {"count", 1}});
        QCOMPARE(http().send("POST", QStringLiteral("/api/echo/retry"), "{}", keyed).status, 503);
        // Zero recorded writes is what sets this mode apart from the html one, since the sender
        // sees a 503 in both cases.
        QCOMPARE(writes(QStringLiteral("/api/echo/retry")).size(), size_t(0));
        QCOMPARE(http().send("POST", QStringLiteral("/api/echo/retry"), "{}", keyed).status, 201);
        QCOMPARE(http().send("POST", QStringLiteral("/api/echo/retry"), "{}", keyed).status, 201);
        QCOMPARE(writes(QStringLiteral("/api/echo/retry")).size(), size_t(1));
    }

    // A keyed write refused for its sign-in was never carried out: sent again with a valid
    // sign-in it is carried out (then replayed as usual), not answered with the old refusal.
    void writeRefusedForItsSignInIsCarriedOutWithTheNext() {
        // The two raw strings join into one JSON text. The event is consistent in itself, with one
        // minute between start and end and a duration of 60 seconds, so only the missing sign-in
        // is left as a ground for refusal.
        const QByteArray body = R"({"events":[{"kind":"study_session","content_type":"mcq_practice","content_id":"q-card-001",)"
                                R"("started_at":"2027-01-01T10:00:00.000Z","ended_at":"2027-01-01T10:01:00.000Z","duration_sec":60}]})";
        // The trailing underscores are there because signed and unsigned are C++ keywords.
        const QList<std::pair<QByteArray, QByteArray>> unsigned_{{"X-Idempotency-Key", "k-401"}, {"Content-Type", "application/json"}};
        QCOMPARE(http().send("POST", QStringLiteral("/api/analytics/batch"), body, unsigned_).status, 401);
        const Json signedIn = http().postJson(QStringLiteral("/api/user/LoginWithOtp2"),
                                              Json{{"phone", "9876500001"}, {"userOTP", "1234"}, {"deviceType", "Windows"},
                                                   {"deviceName", "sw"}, {"deviceId", "d-sw"}}).json();
        // A copy, so the key and content type stay the same and the sign-in is the only thing that
        // changes between the refused send and the accepted one.
        QList<std::pair<QByteArray, QByteArray>> signed_ = unsigned_;
        signed_.append({"Authorization", QByteArray::fromStdString(signedIn.value("token", std::string()))});
        const HttpResult carried = http().send("POST", QStringLiteral("/api/analytics/batch"), body, signed_);
        QVERIFY2(carried.status >= 200 && carried.status < 300, qPrintable(QString::number(carried.status)));
        const HttpResult again = http().send("POST", QStringLiteral("/api/analytics/batch"), body, signed_);
        QCOMPARE(again.status, carried.status);
        // Status and body both have to match those of the accepted send, which shows that the key
        // now stands for the accepted result and no longer for the 401.
        QCOMPARE(again.body, carried.body);
    }

    // Follows the route a client takes: the exam's metadata gives a version and a URL, and the URL
    // gives the paper, whose questions are then checked for shape.
    void cdnCopyOfASeededExam() {
        const Json meta = http().get(QStringLiteral("/api/v3/exam/exam-card-t1/cdn-meta")).json();
        QCOMPARE(meta["success"].get<bool>(), true);
        QCOMPARE(meta["data"]["has_cdn"].get<bool>(), true);
        const int version = meta["data"]["cdn_version"].get<int>();
        QVERIFY(version > 0);
        const QUrl cdnUrl(QString::fromStdString(meta["data"]["cdn_url"].get<std::string>()));
        // The fetch below uses only the path of this URL, so a wrong port would go unnoticed
        // there. It has to be the port of the running sandbox.
        QCOMPARE(cdnUrl.port(), int(sandbox.port()));
        const HttpResult paper = http().get(cdnUrl.path());
        QCOMPARE(paper.status, 200);
        const Json questions = paper.json()["questions"];
        // An empty list would let the loop below pass without checking a single question.
        QVERIFY(questions.is_array() && !questions.empty());
        for (const auto& q : questions) {
            QVERIFY(q["_id"].is_string());
            QCOMPARE(q["options"].size(), size_t(4));
            QVERIFY(q["correct_option"].is_string());
            QVERIFY(q["question_number"].is_number_integer());
        }
        // A version that was never published, and an unknown exam.
        QCOMPARE(http().get(QStringLiteral("/cdn/papers/exam-card-t1/v%1.json").arg(version + 1)).status, 404);
        QCOMPARE(http().get(QStringLiteral("/api/v3/exam/no-such-exam/cdn-meta")).status, 404);
    }

    // Sends secrets by different ways, in a header, in JSON bodies and in a query string, then
    // searches the server's output for them.
    void logNeverShowsSecrets() {
        http().postJson(QStringLiteral("/api/user/LoginWithOtp"), Json{{"phone", "9000012345"}, {"otp", "5821"}},
                        {{"Authorization", "tok-SECRET-77"}});
        http().postJson(QStringLiteral("/api/echo/profile"), Json{{"name", "Asha"}, {"password", "hunter2-SECRET"}});
        http().get(QStringLiteral("/socket.io/?EIO=4&transport=polling&Authorization=tok-SECRET-88"));
        // Read after the three requests, so that their lines can be in it. The argument leaves
        // time for output still on its way.
        const QString log = sandbox.drainOutput(300);
        // These two checks come first because an empty log would hold no secrets either. The
        // second also shows that harmless fields of a body stay readable, so only the secret ones
        // are masked.
        QVERIFY(log.contains(QStringLiteral("/api/user/LoginWithOtp")));
        QVERIFY(log.contains(QStringLiteral("Asha")));
        // Two tokens and the password share this marker, so one search covers all three. The
        // one-time code does not carry it and is searched for separately below. On failure the
        // tail of the log is printed.
        QVERIFY2(!log.contains(QStringLiteral("SECRET")), qPrintable(log.right(800)));
        QVERIFY(!log.contains(QStringLiteral("5821")));
    }

    // The short-sections switch: every section of a section-wise mock lasts the given seconds and
    // the mock their sum, as the paper lists show them, until the next reset. Anything but a whole
    // number of seconds from 1 to 3600 is refused and changes nothing.
    void shortSectionsSwitch_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        QTest::addColumn<QStringList>("times");  // the mock's, then each section's
        // The refused rows expect exactly these times. The mock's time is the sum of its sections:
        // 20 + 15 + 15 = 50 minutes.
        const QStringList seeded{QStringLiteral("00:50:00"), QStringLiteral("00:20:00"), QStringLiteral("00:15:00"), QStringLiteral("00:15:00")};
        // Three sections of 6 seconds make a mock of 18 seconds.
        QTest::newRow("six seconds") << QByteArray(R"({"seconds":6})") << 200
                                     << QStringList{QStringLiteral("00:00:18"), QStringLiteral("00:00:06"), QStringLiteral("00:00:06"), QStringLiteral("00:00:06")};
        // The upper limit itself is accepted: three sections of 3600 seconds add up to 03:00:00.
        // The 3601 row below is the first value past it.
        QTest::newRow("an hour") << QByteArray(R"({"seconds":3600})") << 200
                                 << QStringList{QStringLiteral("03:00:00"), QStringLiteral("01:00:00"), QStringLiteral("01:00:00"), QStringLiteral("01:00:00")};
        QTest::newRow("zero") << QByteArray(R"({"seconds":0})") << 400 << seeded;
        QTest::newRow("negative") << QByteArray(R"({"seconds":-5})") << 400 << seeded;
        QTest::newRow("over an hour") << QByteArray(R"({"seconds":3601})") << 400 << seeded;
        QTest::newRow("text") << QByteArray(R"({"seconds":"6"})") << 400 << seeded;
        QTest::newRow("fraction") << QByteArray(R"({"seconds":6.5})") << 400 << seeded;
        QTest::newRow("missing") << QByteArray(R"({})") << 400 << seeded;
        QTest::newRow("not json") << QByteArray("seconds=6") << 400 << seeded;
    }
    void shortSectionsSwitch() {
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        QFETCH(QStringList, times);
        const HttpResult set = http().send("POST", QStringLiteral("/__sandbox/sections/short"), body, {{"Content-Type", "application/json"}});
        QCOMPARE(set.status, status);
        if (status == 200) QVERIFY(set.json()["data"]["mocks"].get<int>() >= 1);
        // Checked after refusals too, which is how a switch that answers 400 but still changes the
        // times would be caught.
        QCOMPARE(sectionedMockTimes(), times);
        // A reset puts the seeded times back.
        QCOMPARE(http().postJson(QStringLiteral("/__sandbox/reset"), Json::object()).status, 200);
        // value() gives an empty string when the list is too short, so a missing mock fails the
        // comparison instead of running past the end of the list.
        QCOMPARE(sectionedMockTimes().value(1), QStringLiteral("00:20:00"));
    }

    // The test-duration switch: the named test lasts the given seconds, as the paper lists show
    // it, until the next reset. A test with sections, an unknown id or anything but a whole number
    // of seconds from 1 to 3600 is refused and changes nothing.
    void testDurationSwitch_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("time");
        // The plain literals fit the QString column because Qt Test stores a streamed const char*
        // as a QString.
        QTest::newRow("a minute") << QByteArray(R"({"exam":"exam-card-t1","seconds":60})") << 200 << "00:01:00";
        QTest::newRow("an hour") << QByteArray(R"({"exam":"exam-card-t1","seconds":3600})") << 200 << "01:00:00";
        QTest::newRow("zero") << QByteArray(R"({"exam":"exam-card-t1","seconds":0})") << 400 << "00:15:00";
        QTest::newRow("over an hour") << QByteArray(R"({"exam":"exam-card-t1","seconds":3601})") << 400 << "00:15:00";
        QTest::newRow("text") << QByteArray(R"({"exam":"exam-card-t1","seconds":"60"})") << 400 << "00:15:00";
        QTest::newRow("no test") << QByteArray(R"({"seconds":60})") << 400 << "00:15:00";
        // A well-formed body naming a test that cannot be changed gets 404, while a missing name
        // or a bad number gets 400. The mock with sections in the next row is treated like an
        // unknown test.
        QTest::newRow("unknown test") << QByteArray(R"({"exam":"no-such-test","seconds":60})") << 404 << "00:15:00";
        QTest::newRow("a mock with sections") << QByteArray(R"({"exam":"mock-sectional-1","seconds":60})") << 404 << "00:15:00";
    }
    void testDurationSwitch() {
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        QFETCH(QString, time);
        const HttpResult set = http().send("POST", QStringLiteral("/__sandbox/tests/duration"), body, {{"Content-Type", "application/json"}});
        QCOMPARE(set.status, status);
        QCOMPARE(paperTime(QStringLiteral("cat-card"), "exam-card-t1"), time);
        // Holds for every row, including the one that names the mock with sections, so the switch
        // must not touch papers other than the one it was given.
        QCOMPARE(sectionedMockTimes().value(0), QStringLiteral("00:50:00"));
        QCOMPARE(http().postJson(QStringLiteral("/__sandbox/reset"), Json::object()).status, 200);
        QCOMPARE(paperTime(QStringLiteral("cat-card"), "exam-card-t1"), QStringLiteral("00:15:00"));
    }

    // The long-series switch: the series gains that many copies of a mock without sections,
    // listed with the series' papers under numbered names, until the next reset. A mock with
    // sections, an unknown one, no series or a count outside 1 to 40 is refused and adds nothing.
    void seriesMocksSwitch_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("two") << QByteArray(R"({"from":"mock-grand-1","category":"cat-long","count":2})") << 200
                             << QStringList{QStringLiteral("Series Mock 1"), QStringLiteral("Series Mock 2")};
        // An empty name list means the names are not compared. For this row only the number of
        // papers is checked.
        QTest::newRow("forty") << QByteArray(R"({"from":"mock-grand-1","category":"cat-long","count":40})") << 200 << QStringList{};
        QTest::newRow("zero") << QByteArray(R"({"from":"mock-grand-1","category":"cat-long","count":0})") << 400 << QStringList{};
        QTest::newRow("forty-one") << QByteArray(R"({"from":"mock-grand-1","category":"cat-long","count":41})") << 400 << QStringList{};
        QTest::newRow("count as text") << QByteArray(R"({"from":"mock-grand-1","category":"cat-long","count":"2"})") << 400 << QStringList{};
        QTest::newRow("no series") << QByteArray(R"({"from":"mock-grand-1","count":2})") << 400 << QStringList{};
        QTest::newRow("a mock with sections") << QByteArray(R"({"from":"mock-sectional-1","category":"cat-long","count":2})") << 404 << QStringList{};
        QTest::newRow("unknown mock") << QByteArray(R"({"from":"no-such-mock","category":"cat-long","count":2})") << 404 << QStringList{};
    }
    void seriesMocksSwitch() {
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        QFETCH(QStringList, names);
        const HttpResult set = http().send("POST", QStringLiteral("/__sandbox/mocks/series"), body, {{"Content-Type", "application/json"}});
        QCOMPARE(set.status, status);
        const Json listed = papersOf(QStringLiteral("cat-long"));
        // The expected number is read from the request itself, for example 2 for the first row. A
        // refused row expects 0, and its body is not parsed, which matters for the row whose count
        // is text.
        QCOMPARE(int(listed.size()), status == 200 ? int(Json::parse(body.toStdString())["count"].get<int>()) : 0);
        QStringList shown;
        for (const auto& paper : listed) shown << QString::fromStdString(paper.value("exam_name", std::string()));
        if (!names.isEmpty()) QCOMPARE(shown, names);
        QCOMPARE(http().postJson(QStringLiteral("/__sandbox/reset"), Json::object()).status, 200);
        // The category has no papers of its own, so after the reset it must be empty again and not
        // merely shorter.
        QVERIFY(papersOf(QStringLiteral("cat-long")).empty());
    }

    // The module-minutes switch: every custom module made so far lasts the given minutes, as the
    // student's own list shows it; anything but a whole number of minutes from 1 to 600 is
    // refused and changes nothing.
    void moduleMinutesSwitch_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("time");
        QTest::newRow("a minute") << QByteArray(R"({"minutes":1})") << 200 << "00:01:00";
        QTest::newRow("ten hours") << QByteArray(R"({"minutes":600})") << 200 << "10:00:00";
        QTest::newRow("zero") << QByteArray(R"({"minutes":0})") << 400 << "00:10:00";
        QTest::newRow("over ten hours") << QByteArray(R"({"minutes":601})") << 400 << "00:10:00";
        QTest::newRow("text") << QByteArray(R"({"minutes":"1"})") << 400 << "00:10:00";
        QTest::newRow("missing") << QByteArray(R"({})") << 400 << "00:10:00";
    }
    void moduleMinutesSwitch() {
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        QFETCH(QString, time);
        const Json signedIn = http().postJson(QStringLiteral("/api/user/LoginWithOtp2"),
                                              Json{{"phone", "9876500001"}, {"userOTP", "1234"}, {"deviceType", "Windows"},
                                                   {"deviceName", "sw"}, {"deviceId", "d-sw"}}).json();
        const QList<std::pair<QByteArray, QByteArray>> auth{{"Authorization", QByteArray::fromStdString(signedIn.value("token", std::string()))},
                               {"Content-Type", "application/json"}};
        // The switch acts on modules that already exist, so one is made first. Its time before the
        // switch is the 00:10:00 that the refused rows expect.
        const Json made = http().send("POST", QStringLiteral("/api/custom-module/quick-create/daily_practice"), "{}", auth).json();
        QVERIFY2(made.dump().find("_id") != std::string::npos, made.dump().c_str());
        const HttpResult set = http().send("POST", QStringLiteral("/__sandbox/custom-modules/duration"), body, {{"Content-Type", "application/json"}});
        QCOMPARE(set.status, status);
        // Read through the sandbox's own listing, which is asked for without a sign-in.
        const Json listed = http().get(QStringLiteral("/__sandbox/custom-modules")).json()["data"];
        // Keeps the loop below from passing on an empty list.
        QVERIFY(!listed.empty());
        for (const Json& m : listed) QCOMPARE(QString::fromStdString(m.value("time_duration", std::string())), time);
        if (status == 200) QCOMPARE(set.json()["data"]["modules"].size(), listed.size());
    }

    // The large-account switch: the account gains the bookmarks, own cards in their decks, tutor
    // chats and submitted attempts asked for, as its own lists show them, until the next reset.
    // A size out of its range, of another type or an unknown account is refused and adds nothing.
    void largeAccountSwitch_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        QTest::addColumn<QList<int>>("added");  // bookmarks, own cards, own decks, chats, reports
        QTest::newRow("small") << QByteArray(R"({"phone":"9876500001","bookmarks":300,"flashcards":90,"decks":6,"chats":120,"attempts":9})")
                               << 200 << QList<int>{300, 90, 6, 120, 9};
        // A deck shows up only when it holds a card: 3 cards spread over 8 decks give 3 decks, not
        // 8.
        QTest::newRow("more decks than cards") << QByteArray(R"({"phone":"9876500001","bookmarks":0,"flashcards":3,"decks":8,"chats":0,"attempts":0})")
                                               << 200 << QList<int>{0, 3, 3, 0, 0};
        QTest::newRow("too many bookmarks") << QByteArray(R"({"phone":"9876500001","bookmarks":10001})") << 400 << QList<int>{0, 0, 0, 0, 0};
        // Zero is refused for decks only. The row above with zero bookmarks, chats and attempts is
        // accepted.
        QTest::newRow("no decks") << QByteArray(R"({"phone":"9876500001","decks":0})") << 400 << QList<int>{0, 0, 0, 0, 0};
        QTest::newRow("negative chats") << QByteArray(R"({"phone":"9876500001","chats":-1})") << 400 << QList<int>{0, 0, 0, 0, 0};
        QTest::newRow("text") << QByteArray(R"({"phone":"9876500001","attempts":"9"})") << 400 << QList<int>{0, 0, 0, 0, 0};
        QTest::newRow("no phone") << QByteArray(R"({"attempts":9})") << 400 << QList<int>{0, 0, 0, 0, 0};
        QTest::newRow("unknown account") << QByteArray(R"({"phone":"9000000000","attempts":9})") << 404 << QList<int>{0, 0, 0, 0, 0};
    }
    void largeAccountSwitch() {
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        QFETCH(QList<int>, added);
        // The sizes are compared as differences because the account has seeded content of its own.
        // The reset at the end must bring back exactly this list.
        const QList<int> before = accountSizes();
        const HttpResult set = http().send("POST", QStringLiteral("/__sandbox/large-account"), body, {{"Content-Type", "application/json"}});
        QCOMPARE(set.status, status);
        const QList<int> after = accountSizes();
        QList<int> grown;
        // Both lists come from accountSizes() in the same fixed order, so equal indexes mean the
        // same kind of item. In the first row, index 0 must have grown by 300 and index 1 by 90.
        for (int i = 0; i < after.size(); ++i) grown << after[i] - before[i];
        QCOMPARE(grown, added);
        QCOMPARE(http().postJson(QStringLiteral("/__sandbox/reset"), Json::object()).status, 200);
        QCOMPARE(accountSizes(), before);
    }

private:
    // The demo student's bookmarks, own cards, own decks, tutor chats and reports, as the lists
    // the program reads them from count them.
    QList<int> accountSizes() {
        // Signs in anew on every call, so the reset that largeAccountSwitch makes between two
        // calls cannot leave it with an outdated token.
        const Json signedIn = http().postJson(QStringLiteral("/api/user/LoginWithOtp2"),
                                              Json{{"phone", "9876500001"}, {"userOTP", "1234"}, {"deviceType", "Windows"},
                                                   {"deviceName", "sw"}, {"deviceId", "d-sw"}}).json();
        const QList<std::pair<QByteArray, QByteArray>> auth{{"Authorization", QByteArray::fromStdString(signedIn.value("token", std::string()))}};
        // One entry is enough because the count is taken from the total_filtered member and not
        // from the length of the returned page.
        const Json bookmarks = http().get(QStringLiteral("/api/bookmarks/unified?limit=1"), auth).json()["data"];
        int ownCards = 0, ownDecks = 0;
        const Json library = http().get(QStringLiteral("/api/flashcards/library"), auth).json();
        // rfind with position 0 can match only at the start, so this is a prefix test: only decks
        // whose id begins with "own-" are counted, and the cards of the others are left out.
        for (const Json& deck : library["data"]["decks"])
            if (deck.value("deck_id", std::string()).rfind("own-", 0) == 0) {
                ++ownDecks;
                ownCards += deck.value("total", 0);
            }
        int chats = 0;
        // Reads pages of 100 until one comes back short. With 120 chats, page 1 gives 100 and page
        // 2 gives 20 and ends the loop; with exactly 100, an empty second page ends it. The bound
        // of 19 pages stops a server that keeps sending full pages.
        for (int page = 1; page < 20; ++page) {
            const Json list = http().get(QStringLiteral("/api/duzeri/chats?limit=100&page=%1").arg(page), auth).json()["data"]["chats"];
            chats += int(list.size());
            if (list.size() < 100) break;
        }
        const int reports = int(http().get(QStringLiteral("/api/getreportlist"), auth).json().size());
        // The order must match the added column of largeAccountSwitch_data. The -1 stands for a
        // missing bookmark total, which no real count can equal.
        return {bookmarks.value("total_filtered", -1), ownCards, ownDecks, chats, reports};
    }

    // Creates the client on first use, not with the test object, because the base URL is asked of
    // a sandbox that initTestCase has to start first.
    SandboxHttp& http() {
        if (!http_) http_ = std::make_unique<SandboxHttp>(sandbox.baseUrl());
        return *http_;
    }
    // Returns the recorded writes whose path begins with the prefix; callers use its size as the
    // number of times a write was carried out. The prefix goes into the query as it is, so it has
    // to be a path without characters that need escaping.
    Json writes(const QString& prefix) {
        return http().get(QStringLiteral("/__sandbox/writes?path_prefix=") + prefix).json()["data"];
    }
    // The section-wise mock's time and its sections' times, as the mock series' paper list gives
    // them to the signed-in student.
    // The papers of a category as the paper lists show them.
    Json papersOf(const QString& category) {
        const Json signedIn = http().postJson(QStringLiteral("/api/user/LoginWithOtp2"),
                                              Json{{"phone", "9876500001"}, {"userOTP", "1234"}, {"deviceType", "Windows"},
                                                   {"deviceName", "sw"}, {"deviceId", "d-sw"}}).json();
        const QByteArray token = QByteArray::fromStdString(signedIn.value("token", std::string()));
        const Json list = http().get(QStringLiteral("/api/getTestByCategory/") + category, {{"Authorization", token}}).json();
        // Accepts both shapes of answer, an object with the papers under "data" or the bare list.
        // contains() is false for an array, so a bare list is returned as it came.
        return list.contains("data") ? list["data"] : list;
    }
    // A paper that is not listed gives an empty string, which equals none of the expected times,
    // so its absence fails the caller's comparison.
    QString paperTime(const QString& category, const std::string& examId) {
        for (const auto& paper : papersOf(category))
            if (paper.value("_id", std::string()) == examId) return QString::fromStdString(paper.value("time_duration", std::string()));
        return {};
    }
    // Gives the mock's own time at index 0 and its sections' times after it in listed order, and
    // an empty list when the mock is not found. Callers rely on these positions through value(0)
    // and value(1).
    QStringList sectionedMockTimes() {
        QStringList times;
        for (const auto& paper : papersOf(QStringLiteral("cat-mocks")))
            if (paper.value("_id", std::string()) == "mock-sectional-1") {
                times << QString::fromStdString(paper.value("time_duration", std::string()));
                // A paper without section data counts as having no sections, so only its own time
                // is returned.
                for (const auto& section : paper.value("sectiondata", Json::array()))
                    times << QString::fromStdString(section.value("time_duration", std::string()));
            }
        return times;
    }
    // Declared before http_ and therefore destroyed after it, so the client is gone before the
    // process object it talks to.
    testing_support::SandboxProcess sandbox;
    std::unique_ptr<SandboxHttp> http_;
};
// The .moc include below is needed because a class with Q_OBJECT is defined in this source file
// and not in a header; without it the class's meta-object code would be missing at link time.
REGISTER_TEST(SwitchesTest);

#include "switches_test.moc"
