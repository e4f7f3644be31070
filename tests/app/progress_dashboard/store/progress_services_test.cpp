/*
 * Runs the progress section clients and the student insights client against canned replies and
 * checks three things: the record handed back, the request that went out and the lines logged.
 * Each test builds its own ProgressWorld first, sets the replies, and only then creates a client
 * and waits for its task. A LogCapture must likewise exist before the call it observes. The tables
 * separate quiet outcomes, such as a refusal or a reply without data, from faults such as a lost
 * connection or an unreadable body.
 */
#include <QTest>

#include "app/services/progress/progress_services.h"
#include "app/services/progress/student_insights_service.h"
#include "tests/app/progress_dashboard/store/progress_world.h"
#include "tests/app/storage_services/log_capture.h"
#include "tests/support/await_task.h"
#include "tests/support/test_registry.h"

using progress_testing::ProgressWorld;
using testing_support::awaitTask;
using Answer = testing_support::FakeTransport::Answer;
using Fault = testing_support::FakeTransport::Fault;

// The section clients never fail towards the dashboard: every failure is the empty record.
class ProgressServicesTest : public QObject {
    Q_OBJECT
private slots:
    void failuresGiveTheEmptyRecord_data() {
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<bool>("logged");
        // The bodies of the 401 and 500 rows hold readable figures on purpose: the empty record
        // then shows that the status is judged before the body is used.
        QTest::newRow("401") << Answer::json(401, R"({"data": {"questions_attempted": 5}})") << false;
        QTest::newRow("500") << Answer::json(500, R"({"data": {"questions_attempted": 5}})") << false;
        QTest::newRow("success false, no data") << Answer::json(200, R"({"success": false})") << false;
        // Data of the wrong overall shape (an array, null, or a reply that is itself an array)
        // counts as no data and stays quiet. Only a wrong type within a proper data object is a
        // fault, as in the "wrong type inside" row.
        QTest::newRow("data an array") << Answer::json(200, R"({"data": [1, 2]})") << false;
        QTest::newRow("data null") << Answer::json(200, R"({"data": null})") << false;
        QTest::newRow("top level array") << Answer::json(200, R"([{"data": {}}])") << false;
        QTest::newRow("html page") << Answer::json(200, "<html>oops</html>") << true;
        // Five questions would be readable, but the text in accuracy_percent fails the reader, so
        // the client gives up the whole record instead of showing 5 beside a zero.
        QTest::newRow("wrong type inside") << Answer::json(200, R"({"data": {"questions_attempted": 5, "accuracy_percent": "80"}})") << true;
        QTest::newRow("connection refused") << Answer::fail(Fault::Connection) << true;
    }
    void failuresGiveTheEmptyRecord() {
        QFETCH(Answer, answer);
        QFETCH(bool, logged);
        ProgressWorld world;
        world.on("GET", QStringLiteral("/user/stats"), answer);
        storage_services_testing::LogCapture log(QStringLiteral("UserStatsService.fetch error: "));
        const auto stats = awaitTask(UserStatsService().fetch(), 60000);
        QCOMPARE(stats, progress_records::UserStats::empty());
        // A lower bound, not an exact count, so the test still holds if a failed request is sent
        // more than once.
        QVERIFY(world.sent("GET", QStringLiteral("/user/stats")) >= 1);
        // Only a fault is logged; a refused or empty answer is an ordinary empty section.
        QCOMPARE(log.lines().size(), logged ? 1 : 0);
        // The line must carry some detail after the prefix, or a maintainer reading the log would
        // learn only that something failed.
        if (logged) QVERIFY(log.lines().first().size() > QStringLiteral("UserStatsService.fetch error: ").size());
    }

    // Told to raise, a client tells "the server sent no figures" (the empty record) from "the
    // server failed to send them" (a ProgressServerFailure), so the dashboard never shows a zero
    // for a figure it did not get.
    void raisingClientsTellFailureFromNothing_data() {
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<bool>("raises");
        // The first five rows are failures to deliver figures, including a 200 whose body cannot
        // be read. A 401 and a plain "success": false are answers in their own right, so they give
        // the empty record even to a client told to raise.
        QTest::newRow("503") << Answer::json(503, R"({"error": "down"})") << true;
        QTest::newRow("500") << Answer::json(500, R"({"data": {"questions_attempted": 5}})") << true;
        QTest::newRow("connection refused") << Answer::fail(Fault::Connection) << true;
        QTest::newRow("html page") << Answer::json(200, "<html>oops</html>") << true;
        QTest::newRow("wrong type inside") << Answer::json(200, R"({"data": {"accuracy_percent": "80"}})") << true;
        QTest::newRow("401") << Answer::json(401, R"({"data": {"questions_attempted": 5}})") << false;
        QTest::newRow("success false, no data") << Answer::json(200, R"({"success": false})") << false;
    }
    void raisingClientsTellFailureFromNothing() {
        QFETCH(Answer, answer);
        QFETCH(bool, raises);
        ProgressWorld world;
        world.on("GET", QStringLiteral("/user/stats"), answer);
        bool raised = false;
        try {
            // The comparison runs only if fetch returns; when it throws, control goes straight to
            // the catch. Raising must be asked for with OnServerFailure::raise, since the default
            // client turns the same 500 into the empty record. An exception of another type is not
            // caught here and fails the test.
            QCOMPARE(awaitTask(UserStatsService(PlatformHttp(), OnServerFailure::raise).fetch(), 60000), progress_records::UserStats::empty());
        } catch (const ProgressServerFailure&) {
            raised = true;
        }
        QCOMPARE(raised, raises);
    }

    // Each operation asks its own endpoint and names itself when the reply cannot be read.
    void eachOperationItsPathAndLogLine_data() {
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("logText");
        QTest::addColumn<int>("operation");
        // The position of a row is its operation number, matched by the case labels in the test
        // below. A row inserted in the middle shifts the later ones, so the cases must be
        // renumbered with it.
        const std::tuple<const char*, const char*, const char*> rows[] = {
            {"GET", "/user/stats", "UserStatsService.fetch error: "},
            {"GET", "/user/activity-summary", "UserActivityService.fetch error: "},
            {"GET", "/user/weekly-summary", "WeeklySummaryService.fetch error: "},
            {"POST", "/user/weekly-summary/refresh", "WeeklySummaryService.refresh error: "},
            {"GET", "/user/mock-trajectory", "MockTrajectoryService.fetch error: "},
            {"GET", "/user/topic-mastery", "TopicMasteryService.fetch error: "},
            {"GET", "/user/peers", "PeerPercentileService.fetch error: "},
            {"GET", "/user/correlation", "CorrelationService.fetch error: "},
            {"GET", "/user/action-plan", "ActionPlanService.fetch error: "}};
        int i = 0;
        for (const auto& [method, path, text] : rows) {
            QTest::newRow(path) << QByteArray(method) << QString::fromLatin1(path) << QString::fromLatin1(text) << i;
            ++i;
        }
    }
    void eachOperationItsPathAndLogLine() {
        QFETCH(QByteArray, method);
        QFETCH(QString, path);
        QFETCH(QString, logText);
        QFETCH(int, operation);
        ProgressWorld world;
        // The fallback answers whatever path is asked for, so a client that asks the wrong
        // endpoint still gets a reply and is caught by the path check below. The HTML body makes
        // each reader fail and log.
        world.net.setFallback(Answer::json(200, "<html>oops</html>"));
        storage_services_testing::LogCapture log(logText);
        // Each operation returns its own record type, which is why a switch is used and not a
        // column of expected values. The weekly summary has notLoaded() as its empty value. The
        // default case is row 8, the action plan.
        switch (operation) {
        case 0: QCOMPARE(awaitTask(UserStatsService().fetch()), progress_records::UserStats::empty()); break;
        case 1: QCOMPARE(awaitTask(UserActivityService().fetch()), progress_records::ActivitySummary::empty()); break;
        case 2: QCOMPARE(awaitTask(WeeklySummaryService().fetch()), progress_records::WeeklySummary::notLoaded()); break;
        case 3: QCOMPARE(awaitTask(WeeklySummaryService().refresh()), progress_records::WeeklySummary::notLoaded()); break;
        case 4: QCOMPARE(awaitTask(MockTrajectoryService().fetch()), progress_records::MockTrajectory::empty()); break;
        case 5: QCOMPARE(awaitTask(TopicMasteryService().fetch()), progress_records::TopicMasterySummary::empty()); break;
        case 6: QCOMPARE(awaitTask(PeerPercentileService().fetch()), progress_records::PeerSnapshot::empty()); break;
        case 7: QCOMPARE(awaitTask(CorrelationService().fetch()), progress_records::NotesCorrelation::empty()); break;
        default: QCOMPARE(awaitTask(ActionPlanService().fetch()), progress_records::ActionPlan::empty()); break;
        }
        // A reply that arrived but cannot be read is not asked for again: one call, one request.
        QCOMPARE(world.net.requests.size(), 1);
        const HttpRequest& sent = world.net.requests.first();
        QCOMPARE(sent.method, method);
        // Only the end of the path is compared, so the test does not depend on the server's base
        // path.
        QVERIFY2(sent.url.path().endsWith(path), qPrintable(sent.url.toString()));
        QVERIFY(sent.url.query().isEmpty());
        // The token is sent as it stands, with no scheme word in front of it.
        QCOMPARE(sent.headers.value("Authorization"), QByteArray("tok-1"));
        // The JSON content type goes out on GET requests too, although they have no body to
        // describe.
        QCOMPARE(sent.headers.value("Content-Type"), QByteArray("application/json"));
        QCOMPARE(log.lines().size(), 1);
    }

    void aGoodReplyIsRead() {
        ProgressWorld world;
        world.on("GET", QStringLiteral("/user/stats"),
                 Answer::json(200, R"({"success": true, "data": {"questions_attempted": 12.9, "accuracy_percent": 71, "current_streak_days": 3, "mocks_attempted": 1}})"));
        // The expected values are in the order questions, accuracy, streak, mocks; 12.9 arrives as
        // 12 because the reader truncates. The outer parentheses keep the commas in the braces
        // from splitting the macro's arguments.
        QCOMPARE(awaitTask(UserStatsService().fetch()), (progress_records::UserStats{12, 71, 3, 1}));
        const HttpRequest& sent = world.net.requests.last();
        QCOMPARE(sent.headers.value("Authorization"), QByteArray("tok-1"));
        QCOMPARE(sent.headers.value("Content-Type"), QByteArray("application/json"));
    }

    // Signed out: every operation answers its empty value at once and sends nothing.
    void signedOutSendsNothing() {
        ProgressWorld world;
        // Must come before the first call, because each client below is expected to find no
        // session.
        world.signOut();
        QCOMPARE(awaitTask(UserStatsService().fetch()), progress_records::UserStats::empty());
        QCOMPARE(awaitTask(UserActivityService().fetch()), progress_records::ActivitySummary::empty());
        QCOMPARE(awaitTask(WeeklySummaryService().fetch()), progress_records::WeeklySummary::notLoaded());
        QCOMPARE(awaitTask(WeeklySummaryService().refresh()), progress_records::WeeklySummary::notLoaded());
        QCOMPARE(awaitTask(MockTrajectoryService().fetch()), progress_records::MockTrajectory::empty());
        QCOMPARE(awaitTask(TopicMasteryService().fetch()), progress_records::TopicMasterySummary::empty());
        QCOMPARE(awaitTask(PeerPercentileService().fetch()), progress_records::PeerSnapshot::empty());
        QCOMPARE(awaitTask(CorrelationService().fetch()), progress_records::NotesCorrelation::empty());
        QCOMPARE(awaitTask(ActionPlanService().fetch()), progress_records::ActionPlan::empty());
        QCOMPARE(awaitTask(StudentInsightsService().whatHelpsYouMost()), progress_records::WhatHelpsResult::empty());
        // The quiz is handed on as plain JSON and not as a record, so its empty value is an empty
        // object, not null.
        QVERIFY(awaitTask(StudentInsightsService().trapQuiz()) == Json::object());
        // Checked once at the end, so a request from any of the calls above would fail it.
        QVERIFY(world.net.requests.isEmpty());
    }

    void refreshIsAPostWithoutBody() {
        ProgressWorld world;
        world.on("POST", QStringLiteral("/user/weekly-summary/refresh"), Answer::json(200, R"({"data": {"status": "generating"}})"));
        // The state comes from the server's reply to the POST; refresh reads it in the same way as
        // fetch, without a second request to learn the status.
        QCOMPARE(int(awaitTask(WeeklySummaryService().refresh()).status), int(progress_records::WeeklySummaryStatus::generating));
        QCOMPARE(world.net.requests.last().method, QByteArray("POST"));
        QVERIFY(world.net.requests.last().body.isEmpty());
    }

    // A topic id with "/" and "?" reaches the endpoint as one path segment.
    void topicIdIsOneSegment() {
        ProgressWorld world;
        world.net.setFallback(Answer::json(200, R"({"data": {"percentile": 80, "summary": "ok"}})"));
        // Left unescaped, "/" would add a path segment and "?" would start a query, so "a/b?c" has
        // to travel as "a%2Fb%3Fc".
        const auto result = awaitTask(StudentInsightsService().peerComparison(QStringLiteral("a/b?c")));
        QCOMPARE(result.percentile, std::optional<int>(80));
        const QUrl url = world.net.requests.last().url;
        // FullyEncoded keeps the percent escapes in the text, which is what this check is about.
        QVERIFY2(url.toString(QUrl::FullyEncoded).endsWith(QStringLiteral("/student/insights/topic/a%2Fb%3Fc/peer-comparison")),
                 qPrintable(url.toString(QUrl::FullyEncoded)));
        QVERIFY(url.query().isEmpty());
        // An empty id names no topic, so the client answers with the empty result by itself; the
        // request count stays at the 1 from the call above.
        QCOMPARE(awaitTask(StudentInsightsService().peerComparison(QString())), progress_records::PeerComparisonResult::empty());
        QCOMPARE(world.net.requests.size(), 1);
    }

    void mockCoachingSendsTheListUnchanged() {
        ProgressWorld world;
        world.on("POST", QStringLiteral("/student/insights/mock-coaching"),
                 Answer::json(200, R"({"data": {"coaching": [{"topic_name": "Shock", "mock_accuracy": 40, "tips": [{"action": "read", "message": "m"}, 3]}]}})"));
        // With no scores there is nothing to coach, so an empty list is answered without a
        // request. This has to be checked before the real call, while the request list is still
        // empty.
        QCOMPARE(awaitTask(StudentInsightsService().mockCoaching({})), progress_records::MockCoachingResult::empty());
        QVERIFY(world.net.requests.isEmpty());
        // The scores 40, 70 and 55 are in no sorted order, so a client that sorted or filtered
        // them would change the body and be noticed.
        const QList<Json> scores{Json{{"topic_name", "Shock"}, {"mock_accuracy", 40}}, Json{{"topic_name", "Burns"}, {"mock_accuracy", 70}},
                                 Json{{"topic_name", "Sepsis"}, {"mock_accuracy", 55}}};
        const auto result = awaitTask(StudentInsightsService().mockCoaching(scores));
        QCOMPARE(result.coaching.size(), 1);
        // The reply holds two tips, but the entry 3 is not an object and is dropped.
        QCOMPARE(result.coaching[0].tips.size(), 1);
        const Json body = json_kit::parse(world.net.requests.last().body);
        // Compared as parsed JSON, so spacing does not matter while the order of the three scores
        // does. They are wrapped under the single key "topicScores".
        QVERIFY(body == (Json{{"topicScores", Json::array({scores[0], scores[1], scores[2]})}}));
    }

    void insightListsAndQuiz() {
        ProgressWorld world;
        // An array is not a quiz, so the client falls back to the empty object.
        world.on("GET", QStringLiteral("/student/insights/trap-quiz"), Answer::json(200, R"({"data": [1]})"));
        QVERIFY(awaitTask(StudentInsightsService().trapQuiz()) == Json::object());
        // The call names no limit; the client adds its default of 10 to the query.
        QCOMPARE(world.net.requests.last().url.query(), QStringLiteral("limit=10"));
        {
            // "topics" absent is an empty list without a word; an object in its place is a fault.
            storage_services_testing::LogCapture log(QStringLiteral("StudentInsightsService.recentChanges error: "));
            world.on("GET", QStringLiteral("/student/insights/recent-changes"), Answer::json(200, R"({"data": {}})"));
            QVERIFY(awaitTask(StudentInsightsService().recentChanges()).isEmpty());
            QVERIFY(log.lines().isEmpty());
            // Sets a second answer for the same path; the step relies on the newer one being used
            // from here on.
            world.on("GET", QStringLiteral("/student/insights/recent-changes"), Answer::json(200, R"({"data": {"topics": {"a": 1}}})"));
            QVERIFY(awaitTask(StudentInsightsService().recentChanges()).isEmpty());
            // The capture spans both calls, so one line in total means that the first added none
            // and the second added exactly one.
            QCOMPARE(log.lines().size(), 1);
        }
        // The entry 4 is skipped without costing the caller the readable topic beside it.
        world.on("GET", QStringLiteral("/student/insights/recent-changes"), Answer::json(200, R"({"data": {"topics": [{"topic_id": "t"}, 4]}})"));
        QCOMPARE(awaitTask(StudentInsightsService().recentChanges()).size(), 1);
        world.on("GET", QStringLiteral("/student/insights/what-helps-you-most"), Answer::json(200, R"({"data": {}})"));
        QVERIFY(!awaitTask(StudentInsightsService().whatHelpsYouMost()).hasData());
    }

    // Each operation's fault line names it ("whatHelps" for what helps you most).
    void insightFaultLines() {
        // Wrapping the calls in std::function<void()> lets operations with different result types
        // share one table, as the results are dropped. The score and the topic id must not be
        // empty, since those calls would return early without a request and log nothing. The line
        // of recentChanges is checked in the test above.
        const std::pair<QString, std::function<void()>> calls[] = {
            {QStringLiteral("StudentInsightsService.whatHelps error: "), [] { awaitTask(StudentInsightsService().whatHelpsYouMost()); }},
            {QStringLiteral("StudentInsightsService.mockCoaching error: "),
             [] { awaitTask(StudentInsightsService().mockCoaching({Json{{"topic_name", "Shock"}, {"mock_accuracy", 40}}})); }},
            {QStringLiteral("StudentInsightsService.peerComparison error: "), [] { awaitTask(StudentInsightsService().peerComparison(QStringLiteral("t1"))); }},
            {QStringLiteral("StudentInsightsService.trapQuiz error: "), [] { awaitTask(StudentInsightsService().trapQuiz()); }}};
        for (const auto& [text, call] : calls) {
            // A new world and a new capture for each turn, so a line logged by one operation
            // cannot be counted for the next.
            ProgressWorld world;
            world.net.setFallback(Answer::json(200, "<html>oops</html>"));
            storage_services_testing::LogCapture log(text);
            call();
            // The message is the expected prefix, which tells which turn of the loop failed.
            QVERIFY2(log.lines().size() == 1, qPrintable(text));
        }
    }
};

REGISTER_TEST(ProgressServicesTest);
#include "progress_services_test.moc"
