/*
 * Runs BrainService against scripted replies and checks what the caller gets, how many requests
 * went out and which log lines were written. The table tests name an operation in each row, and
 * run(), at the end of the class, turns that name into a real call with fixed arguments and
 * reduces the result to a bool; the shared GET test calls getMode() directly instead. A new
 * operation therefore needs a branch in run() as well as a row in routes_data(). Where log lines
 * are counted, the CoachLog must exist before the call they belong to.
 */
#include <QTest>

#include "app/services/coach/brain_service.h"
#include "tests/app/coach_services/coach_world.h"
#include "tests/support/test_metatypes.h"
#include "tests/support/test_registry.h"

using namespace coach_testing;
using testing_support::awaitTask;
using Answer = testing_support::FakeTransport::Answer;
using Fault = testing_support::FakeTransport::Fault;

// What every coach call shares: the token and headers, the envelope ("success" must be the
// literal true, the status the operation expects), the failures that never escape (each with
// its log line, or silently where the status alone says no), and each operation's time limit.
class BrainTransportTest : public QObject {
    Q_OBJECT
    std::unique_ptr<CoachWorld> world_;

private slots:
    // No reply is scripted here, so each test sets a route or a fallback before it awaits a call.
    void init() { world_ = std::make_unique<CoachWorld>(); }
    void cleanup() { world_.reset(); }

    // The shared GET, seen through the mode (whose failure value is the fail-open mode).
    void sharedGetEnvelope_data() {
        QTest::addColumn<QString>("token");
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<int>("requests");
        QTest::addColumn<QString>("log");
        // The same good body is used again in the 500 and 201 rows, so there the status alone
        // leads to the failure value.
        const QByteArray standalone = R"({"success":true,"mode":"standalone","reason":"no attempts"})";
        QTest::newRow("success") << "tok-1" << Answer::json(200, standalone) << "standalone" << 1 << "";
        QTest::newRow("mode missing reads standalone") << "tok-1" << Answer::json(200, R"({"success":true})") << "standalone" << 1 << "";
        QTest::newRow("success as text") << "tok-1" << Answer::json(200, R"({"success":"true","mode":"standalone"})") << "integrated" << 1 << "";
        QTest::newRow("success false") << "tok-1" << Answer::json(200, R"({"success":false,"mode":"standalone"})") << "integrated" << 1 << "";
        QTest::newRow("status 500, silent") << "tok-1" << Answer::json(500, standalone) << "integrated" << 1 << "";
        QTest::newRow("status 201 is not 200") << "tok-1" << Answer::json(201, standalone) << "integrated" << 1 << "";
        // A 503 and a refused connection are tried again, three requests in all, yet they leave
        // one line, because the line belongs to the operation and not to each try. The 500 above
        // is sent once and leaves none.
        QTest::newRow("gateway 503, logged") << "tok-1" << Answer::json(503, "{}") << "integrated" << 3 << "[Vidir] /brain/mode failed: ";
        QTest::newRow("not json") << "tok-1" << Answer::json(200, "<html>") << "integrated" << 1 << "[Vidir] /brain/mode failed: ";
        QTest::newRow("a list, not an object") << "tok-1" << Answer::json(200, "[1]") << "integrated" << 1 << "[Vidir] /brain/mode failed: ";
        QTest::newRow("connection refused") << "tok-1" << Answer::fail(Fault::Connection) << "integrated" << 3 << "[Vidir] /brain/mode failed: ";
        // A hanging request is not repeated: one request, one line, unlike the three requests of a
        // refused connection.
        QTest::newRow("time-out") << "tok-1" << Answer::fail(Fault::Hang) << "integrated" << 1 << "[Vidir] /brain/mode failed: ";
        QTest::newRow("empty token: no request") << "" << Answer::json(200, standalone) << "integrated" << 0 << "";
    }
    void sharedGetEnvelope() {
        QFETCH(QString, token);
        QFETCH(Answer, answer);
        QFETCH(QString, mode);
        QFETCH(int, requests);
        QFETCH(QString, log);
        world_->signIn(token);
        world_->net().on("GET", CoachWorld::path("/brain/mode"), answer);
        CoachLog capture;
        BrainService service;
        const BrainMode got = awaitTask(service.getMode());
        QCOMPARE(got.mode, mode);
        // No reply in the table says "integrated", so this mode can come only from the failure
        // value, which is recognised by its fixed reason text.
        if (mode == QLatin1String("integrated")) QCOMPARE(got.reason, QStringLiteral("fetch failed \u2014 fail open"));
        QCOMPARE(got.isIntegrated(), mode == QLatin1String("integrated"));
        QCOMPARE(got.isStandalone(), mode == QLatin1String("standalone"));
        QCOMPARE(world_->sent("GET", "/brain/mode"), requests);
        // An empty log column means that no line at all may appear. Otherwise exactly one line is
        // expected, compared by its start only, because the text after "failed: " depends on the
        // error.
        if (log.isEmpty())
            QVERIFY2(capture.lines().isEmpty(), qPrintable(capture.lines().join('\n')));
        else {
            QCOMPARE(capture.lines().size(), 1);
            QVERIFY2(capture.lines().first().startsWith(log), qPrintable(capture.lines().first()));
        }
    }

    void headers() {
        world_->signIn(QStringLiteral("raw-token"));
        world_->net().on("POST", CoachWorld::path("/brain/ask"), CoachWorld::ok({{"success", true}, {"answer", "Revise the Frank-Starling curve"}}));
        BrainService service;
        const auto answer = awaitTask(service.ask(QStringLiteral("")));
        QVERIFY(answer);
        QCOMPARE(answer->answer, QStringLiteral("Revise the Frank-Starling curve"));
        // This is a reference into the recorded list, so no further call may be made while it is
        // in use: a new request could move the elements.
        const HttpRequest& sent = world_->net().requests.last();
        // The token is sent exactly as it is stored, with no "Bearer " in front.
        QCOMPARE(sent.headers.value("Authorization"), QByteArray("raw-token"));
        QCOMPARE(sent.headers.value("Content-Type"), QByteArray("application/json"));
        QCOMPARE(sent.headers.value("X-App-Shuffle-Capable"), QByteArray("true"));
        QCOMPARE(QString::fromUtf8(sent.body), QStringLiteral(R"({"question":""})"));  // an empty question is sent
    }

    // Operations with their own protection: everything is caught; only the two task writes log
    // an unexpected status.
    void ownProtection_data() {
        QTest::addColumn<QString>("op");
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<bool>("succeeds");
        QTest::addColumn<QString>("log");
        // One body serves both dailyPlan and decideNow, because each of them reads its own key and
        // ignores the other's.
        const QByteArray plan = R"({"success":true,"plan":{"tasks":[]},"decisions":[]})";
        QTest::newRow("plan ok") << "dailyPlan" << Answer::json(200, plan) << true << "";
        // A null plan means that there is none and is passed over silently. A text in the same
        // place, as in the next row, is a malformed reply and is logged.
        QTest::newRow("plan null") << "dailyPlan" << Answer::json(200, R"({"success":true,"plan":null})") << false << "";
        QTest::newRow("plan is text") << "dailyPlan" << Answer::json(200, R"({"success":true,"plan":"x"})") << false << "[Vidir] dailyPlan failed: ";
        QTest::newRow("plan tasks not a list") << "dailyPlan" << Answer::json(200, R"({"success":true,"plan":{"tasks":{}}})") << false << "[Vidir] dailyPlan failed: ";
        QTest::newRow("plan 500") << "dailyPlan" << Answer::json(500, plan) << false << "";
        QTest::newRow("now ok") << "decideNow" << Answer::json(200, plan) << true << "";
        // The number 1 is not the literal true. The reply is still well formed, so the failure
        // leaves no line.
        QTest::newRow("now success 1") << "decideNow" << Answer::json(200, R"({"success":1,"decisions":[]})") << false << "";
        QTest::newRow("now not json") << "decideNow" << Answer::json(200, "nope") << false << "[Vidir] decideNow failed: ";
        QTest::newRow("complete ok") << "completeDailyTask" << Answer::json(200, R"({"success":true})") << true << "";
        QTest::newRow("complete success false") << "completeDailyTask" << Answer::json(200, R"({"success":false})") << false << "";
        QTest::newRow("complete 404 logged") << "completeDailyTask" << Answer::json(404, "{}") << false << "[Vidir] completeDailyTask HTTP 404";
        // The body reports success, but this operation accepts 200 alone, so the 201 is a failure
        // with its own "HTTP" line.
        QTest::newRow("complete 201 logged") << "completeDailyTask" << Answer::json(201, R"({"success":true})") << false << "[Vidir] completeDailyTask HTTP 201";
        QTest::newRow("status 500 logged") << "setTaskStatus" << Answer::json(500, "{}") << false << "[Vidir] setTaskStatus HTTP 500";
        QTest::newRow("custom 500 silent") << "addCustomTask" << Answer::json(500, "{}") << false << "";
        QTest::newRow("custom refused") << "addCustomTask" << Answer::fail(Fault::Connection) << false << "[Vidir] addCustomTask failed: ";
        // The study log turns the usual rule round: 201 with an empty body succeeds, while 200
        // with a success flag, in the next row, fails.
        QTest::newRow("log 201") << "appendStudyLog" << Answer::json(201, "") << true << "";
        QTest::newRow("log 200 is a failure") << "appendStudyLog" << Answer::json(200, R"({"success":true})") << false << "";
        QTest::newRow("log times out") << "appendStudyLog" << Answer::fail(Fault::Hang) << false << "[Vidir] appendStudyLog failed: ";
        QTest::newRow("skip 200, body ignored") << "skipLiteTopic" << Answer::json(200, "not json") << true << "";
        QTest::newRow("skip 201") << "skipLiteTopic" << Answer::json(201, "{}") << false << "";
        // As with the topic skip, the status decides: even a body that says "success": false
        // counts as saved.
        QTest::newRow("setup 200") << "saveLiteSetup" << Answer::json(200, R"({"success":false})") << true << "";
        // A 502 takes the same way as a refused connection and is logged as "failed: ", whereas
        // the 500 of addCustomTask above is silent.
        QTest::newRow("setup gateway") << "saveLiteSetup" << Answer::json(502, "{}") << false << "[Vidir] saveLiteSetup failed: ";
        // The debrief goes by the presence of its own key and does not ask for the success flag.
        // The next two rows show the other half: success without the key fails, and so does the
        // key with a status other than 200.
        QTest::newRow("debrief without success") << "mockDebrief" << Answer::json(200, R"({"debrief":{}})") << true << "";
        QTest::newRow("debrief missing") << "mockDebrief" << Answer::json(200, R"({"success":true})") << false << "";
        QTest::newRow("debrief 202") << "mockDebrief" << Answer::json(202, R"({"debrief":{}})") << false << "";
        // A successful reply without a plan is an error here and gets a line, while dailyPlan
        // treats a plan that is not there as an ordinary empty result.
        QTest::newRow("generate without plan") << "generateSmartPlan" << Answer::json(200, R"({"success":true})") << false << "[Vidir] generateSmartPlan failed: ";
        QTest::newRow("generate ok") << "generateSmartPlan" << Answer::json(200, R"({"success":true,"plan":{"plan_id":"p1"}})") << true << "";
    }
    void ownProtection() {
        QFETCH(QString, op);
        QFETCH(Answer, answer);
        QFETCH(bool, succeeds);
        QFETCH(QString, log);
        // The reply is set as the fallback because the path changes with the operation; that each
        // path is right is checked by routes().
        world_->net().setFallback(answer);
        CoachLog capture;
        BrainService service;
        const bool got = awaitTask(run(service, op));
        QCOMPARE(got, succeeds);
        // Shows that the result comes from the reply, and not from an argument or token check that
        // ended the call before sending.
        QCOMPARE(world_->net().requests.isEmpty(), false);
        if (log.isEmpty())
            QVERIFY2(capture.lines().isEmpty(), qPrintable(capture.lines().join('\n')));
        else {
            QCOMPARE(capture.lines().size(), 1);
            QVERIFY2(capture.lines().first().startsWith(log), qPrintable(capture.lines().first()));
        }
    }

    // Without a stored token (or with an empty one) nothing is sent and nothing is logged.
    void signedOutSendsNothing_data() {
        QTest::addColumn<QString>("op");
        // Each name serves as the row title and as the key for run(), so it must match a branch
        // there letter for letter.
        for (const char* op : {"dailyPlan", "decideNow", "completeDailyTask", "setTaskStatus", "addCustomTask", "appendStudyLog",
                               "skipLiteTopic", "saveLiteSetup", "mockDebrief", "generateSmartPlan", "markContentDone"})
            QTest::newRow(op) << QString::fromLatin1(op);
    }
    void signedOutSendsNothing() {
        QFETCH(QString, op);
        // dailyPlan and mockDebrief would accept this reply, so a false from them must come from
        // the token check and not from the answer.
        world_->net().setFallback(Answer::json(200, R"({"success":true,"plan":{},"debrief":{}})"));
        CoachLog capture;
        BrainService service;
        // The empty token and the missing one share one world and one capture, so the two checks
        // at the end cover both runs together.
        world_->signIn(QString());
        QCOMPARE(awaitTask(run(service, op)), false);
        world_->signOut();
        QCOMPARE(awaitTask(run(service, op)), false);
        QVERIFY(world_->net().requests.isEmpty());
        QVERIFY(capture.lines().isEmpty());
    }

    // A reply inside the limit is taken; one just past it is not (and the late reply is ignored).
    void timeLimits_data() {
        QTest::addColumn<QString>("op");
        QTest::addColumn<qint64>("limitMs");
        // The limits are taken from the service's own constants here, while routes_data() spells
        // the numbers out. A changed constant therefore still passes this table and fails in
        // routes().
        QTest::newRow("GET 15 s") << "dailyPlan" << BrainService::kGetMs;
        QTest::newRow("ask 30 s") << "ask" << BrainService::kAskMs;
        QTest::newRow("task write 10 s") << "completeDailyTask" << BrainService::kWriteMs;
        QTest::newRow("topic skip 8 s") << "skipLiteTopic" << BrainService::kSkipTopicMs;
        QTest::newRow("study log 12 s") << "appendStudyLog" << BrainService::kLiteWriteMs;
    }
    void timeLimits() {
        QFETCH(QString, op);
        QFETCH(qint64, limitMs);
        // appendStudyLog is the one operation that takes 201 as success; with 200 its reply would
        // be refused even in time.
        const int status = op == QLatin1String("appendStudyLog") ? 201 : 200;
        // One body for the whole table: "plan" is for dailyPlan and "answer" for ask, and the
        // writes need no more than the success flag or the status.
        const QByteArray body = R"({"success":true,"plan":{},"answer":"a"})";
        BrainService service;
        // For a 10,000 ms limit this reply comes after 9,995 ms and is taken; the second one comes
        // after 10,005 ms and is too late.
        world_->net().setFallback(Answer::json(status, body).after(limitMs - 5));
        QCOMPARE(awaitTask(run(service, op)), true);
        world_->net().setFallback(Answer::json(status, body).after(limitMs + 5));
        // Created after the first call, so the single line counted below can belong only to the
        // late reply.
        CoachLog capture;
        QCOMPARE(awaitTask(run(service, op)), false);
        QCOMPARE(capture.lines().size(), 1);
        // The text before " failed: " is not the same everywhere (the shared GET writes the path,
        // the others their own name), so only the common part is checked.
        QVERIFY(capture.lines().first().contains(QStringLiteral(" failed: ")));
    }

    // Every operation's method, path and time limit: a reply just inside the limit is taken,
    // one just past it gives the failure value.
    void routes_data() {
        QTest::addColumn<QString>("op");
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<qint64>("limitMs");
        // Sets the row title and the op column from one name, so the two cannot drift apart. A
        // name without a branch in run() stops the program through qFatal.
        const auto row = [](const char* op, const char* method, const char* path, qint64 limit) {
            QTest::newRow(op) << QString::fromLatin1(op) << QByteArray(method) << QString::fromLatin1(path) << limit;
        };
        row("getMode", "GET", "/brain/mode", 15'000);
        row("readiness", "GET", "/brain/readiness", 15'000);
        row("dailyBriefing", "GET", "/brain/daily-briefing", 15'000);
        row("nudges", "GET", "/brain/nudges", 15'000);
        row("decideNow", "GET", "/brain/now", 15'000);
        row("dailyPlan", "GET", "/brain/daily-plan", 15'000);
        row("weeklyPlan", "GET", "/brain/weekly-plan", 15'000);
        row("examPlan", "GET", "/brain/exam-plan", 15'000);
        row("ask", "POST", "/brain/ask", 30'000);
        row("completeDailyTask", "POST", "/brain/complete-task", 10'000);
        row("setTaskStatus", "POST", "/brain/task-status", 10'000);
        row("addCustomTask", "POST", "/brain/smart-planner/add-custom-task", 10'000);
        row("markContentDone", "POST", "/brain/smart-planner/mark-content-done", 10'000);
        row("smartPlanToday", "GET", "/brain/smart-planner/today", 15'000);
        row("generateSmartPlan", "POST", "/brain/smart-planner/generate", 30'000);
        row("completeTask", "POST", "/brain/smart-planner/complete-task", 10'000);
        row("availableTextbooks", "GET", "/brain/available-textbooks", 15'000);
        row("projections", "GET", "/brain/projections", 15'000);
        row("weeklyDigest", "GET", "/brain/weekly-digest", 15'000);
        // The longest limit, and the only one here above the 30 s that a single try may take, so
        // routes() has to shorten the delay of its first reply.
        row("mockDebrief", "POST", "/brain/mock-debrief", 90'000);
        row("liteToday", "GET", "/brain/lite/today", 15'000);
        row("liteWeekly", "GET", "/brain/lite/weekly", 15'000);
        row("skipLiteTopic", "POST", "/brain/lite/topic/skip", 8'000);
        row("appendStudyLog", "POST", "/brain/log/append", 12'000);
        row("saveLiteSetup", "POST", "/brain/lite/setup", 12'000);
    }
    void routes() {
        QFETCH(QString, op);
        QFETCH(QByteArray, method);
        QFETCH(QString, path);
        QFETCH(qint64, limitMs);
        const int status = op == QLatin1String("appendStudyLog") ? 201 : 200;
        // Holds the key each operation looks for, and keys it does not read do no harm. There is
        // no "mode" on purpose to note: getMode() reads a missing mode as standalone, which run()
        // reports as true.
        const QByteArray body = R"({"success":true,"plan":{"plan_id":"p1"},"briefing":{},"digest":{},"debrief":{},"answer":"a"})";
        // The HTTP wrapper gives each try 30 s of its own, so the longest limit is seen from inside
        // one try.
        const qint64 insideMs = qMin(limitMs - 5, qint64(29'000));
        // The replies are used in order, the first by the first run and the second by the next.
        // With a limit of 10,000 ms they come after 9,995 and 10,005 ms; with 90,000 ms the first
        // comes after 29,000 ms, the smaller of 89,995 and 29,000.
        world_->net().on(method, CoachWorld::path(path), {Answer::json(status, body).after(insideMs), Answer::json(status, body).after(limitMs + 5)});
        BrainService service;
        QVERIFY(awaitTask(run(service, op)));
        // The total and the count for the expected route are both 1, so nothing was sent to
        // another path and nothing was repeated.
        QCOMPARE(world_->net().requests.size(), 1);
        QCOMPARE(world_->sent(method, path), 1);
        // This holds for getMode() as well: its failure value is the integrated mode, and run()
        // gives true only for standalone.
        QVERIFY(!awaitTask(run(service, op)));
        QVERIFY(world_->sent(method, path) >= 2);  // the wrapper may try again inside the limit
    }

    // A malformed value in the data of a shared GET reaches the caller; in the same data of an
    // operation with its own protection it is logged.
    void malformedDataReachesSharedGetCallers() {
        // Status and success flag are good in all three replies, so only the reading of the data
        // can fail: an object where a list belongs, a list where an object belongs, and a text
        // where an object belongs.
        world_->net().on("GET", CoachWorld::path("/brain/nudges"), Answer::json(200, R"({"success":true,"nudges":{"kind":"x"}})"));
        world_->net().on("GET", CoachWorld::path("/brain/readiness"), Answer::json(200, R"({"success":true,"readiness":[1]})"));
        world_->net().on("GET", CoachWorld::path("/brain/lite/weekly"), Answer::json(200, R"({"success":true,"activity_mix":"x"})"));
        BrainService service;
        // The exception is stored in the task and thrown again where the result is awaited, so the
        // await has to stand inside the macro.
        QVERIFY_THROWS_EXCEPTION(json_kit::ModelReadError, awaitTask(service.nudges()));
        QVERIFY_THROWS_EXCEPTION(json_kit::ModelReadError, awaitTask(service.readiness()));
        QVERIFY_THROWS_EXCEPTION(json_kit::ModelReadError, awaitTask(service.liteWeekly()));
    }

private:
    // Runs one operation with typical arguments; true when it gave a value (or true).
    static QCoro::Task<bool> run(BrainService& service, QString op) {
        // op is taken by value, so the coroutine keeps its own copy while it is suspended. The
        // service is only referenced and must outlive the task, which holds because callers await
        // the task while their local service is alive.
        if (op == QLatin1String("dailyPlan")) {
            auto t = service.dailyPlan();
            // An empty optional is the failure value. A present but empty list still counts as
            // true, so this shows that a reply was accepted and not that it held anything.
            co_return (co_await std::move(t)).has_value();
        }
        if (op == QLatin1String("decideNow")) {
            auto t = service.decideNow();
            co_return (co_await std::move(t)).has_value();
        }
        if (op == QLatin1String("ask")) {
            auto t = service.ask(QStringLiteral("What next?"));
            co_return (co_await std::move(t)).has_value();
        }
        if (op == QLatin1String("completeDailyTask")) {
            auto t = service.completeDailyTask(QStringLiteral("t1"));
            // The writes give a bool themselves, which is passed on without change.
            co_return co_await std::move(t);
        }
        if (op == QLatin1String("setTaskStatus")) {
            auto t = service.setTaskStatus(QStringLiteral("t1"), QStringLiteral("skipped"));
            co_return co_await std::move(t);
        }
        if (op == QLatin1String("addCustomTask")) {
            auto t = service.addCustomTask(QStringLiteral("Read the ECG chapter"));
            co_return co_await std::move(t);
        }
        if (op == QLatin1String("markContentDone")) {
            auto t = service.markContentDone(QStringLiteral("c1"), 12);
            co_return co_await std::move(t);
        }
        if (op == QLatin1String("appendStudyLog")) {
            // Type and duration are enough for this call; the other fields keep their defaults.
            StudyLogEntry entry;
            entry.activityType = QStringLiteral("reading");
            entry.durationMinutes = 25;
            auto t = service.appendStudyLog(entry);
            co_return co_await std::move(t);
        }
        if (op == QLatin1String("skipLiteTopic")) {
            auto t = service.skipLiteTopic(QStringLiteral("skip_today"), QStringLiteral("topic-1"));
            co_return co_await std::move(t);
        }
        if (op == QLatin1String("saveLiteSetup")) {
            auto t = service.saveLiteSetup(LiteSetup{});
            co_return co_await std::move(t);
        }
        if (op == QLatin1String("mockDebrief")) {
            // "typical" arguments matter little here: the tests look at the outcome and the route,
            // and not at this body.
            auto t = service.mockDebrief(QStringLiteral("m1"), Json{{"mock_id", "m1"}, {"mock_name", "Grand mock 3"}});
            co_return (co_await std::move(t)).has_value();
        }
        if (op == QLatin1String("generateSmartPlan")) {
            // The exam date is the only input set, since the replies and not the plan's content
            // decide these tests.
            SmartPlanInputs inputs;
            inputs.examDate = QDateTime(QDate(2027, 3, 1), QTime(0, 0), Qt::UTC);
            auto t = service.generateSmartPlan(inputs);
            co_return (co_await std::move(t)).has_value();
        }
        if (op == QLatin1String("getMode")) {
            auto t = service.getMode();
            co_return (co_await std::move(t)).isStandalone();  // the fail-open mode is integrated
        }
        if (op == QLatin1String("readiness")) {
            auto t = service.readiness();
            co_return (co_await std::move(t)).has_value();
        }
        if (op == QLatin1String("dailyBriefing")) {
            auto t = service.dailyBriefing();
            co_return (co_await std::move(t)).has_value();
        }
        if (op == QLatin1String("nudges")) {
            auto t = service.nudges();
            co_return (co_await std::move(t)).has_value();
        }
        if (op == QLatin1String("weeklyPlan")) {
            auto t = service.weeklyPlan();
            co_return (co_await std::move(t)).has_value();
        }
        if (op == QLatin1String("examPlan")) {
            auto t = service.examPlan();
            co_return (co_await std::move(t)).has_value();
        }
        if (op == QLatin1String("smartPlanToday")) {
            auto t = service.smartPlanToday();
            co_return (co_await std::move(t)).has_value();
        }
        if (op == QLatin1String("completeTask")) {
            auto t = service.completeTask(QStringLiteral("2026-12-19"), QStringLiteral("p1"), 0);
            co_return co_await std::move(t);
        }
        if (op == QLatin1String("availableTextbooks")) {
            auto t = service.availableTextbooks();
            co_return (co_await std::move(t)).has_value();
        }
        if (op == QLatin1String("projections")) {
            auto t = service.projections(0.75);
            co_return (co_await std::move(t)).has_value();
        }
        if (op == QLatin1String("weeklyDigest")) {
            auto t = service.weeklyDigest(2);
            co_return (co_await std::move(t)).has_value();
        }
        if (op == QLatin1String("liteToday")) {
            auto t = service.liteToday();
            co_return (co_await std::move(t)).has_value();
        }
        if (op == QLatin1String("liteWeekly")) {
            auto t = service.liteWeekly();
            co_return (co_await std::move(t)).has_value();
        }
        // Ends the test program, so a misspelled name cannot pass as an ordinary false in the rows
        // that expect a failure. The co_return after it is not reached.
        qFatal("unknown operation %s", qPrintable(op));
        co_return false;
    }
};

REGISTER_TEST(BrainTransportTest);
#include "brain_transport_test.moc"
