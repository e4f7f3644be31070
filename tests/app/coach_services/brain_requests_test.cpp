/*
 * Drives BrainService against the fake transport inside a CoachWorld and compares the exact text
 * of what it sends. init() gives each test and each data row a new world whose fallback reply is a
 * bare success, so a test replaces the fallback only where the operation needs more data or a
 * different body. A call is run to its end with awaitTask, and then the newest recorded request is
 * read through the two small helpers. Those helpers need at least one recorded request, so the
 * test that expects no traffic looks at the recorded list itself.
 */
#include <QTest>

#include "app/services/coach/brain_service.h"
#include "tests/app/coach_services/coach_world.h"
#include "tests/support/test_registry.h"

using namespace coach_testing;
using testing_support::awaitTask;
using Answer = testing_support::FakeTransport::Answer;

// What the coach client sends: paths with their query values, bodies in their key order, and the
// argument checks that stop a write before anything is sent.
class BrainRequestsTest : public QObject {
    Q_OBJECT
    std::unique_ptr<CoachWorld> world_;

    // The body is compared as text and not as parsed JSON, which makes the key order and the
    // number format part of the expectation.
    QString lastBodyText() const { return QString::fromUtf8(world_->net().requests.last().body); }
    // FullyEncoded keeps percent escapes as they are sent instead of showing a decoded, prettier
    // form.
    QString lastQuery() const { return world_->net().requests.last().url.query(QUrl::FullyEncoded); }

private slots:
    // QTest calls this before each test function and again before each data row, so the request
    // list starts empty every time.
    void init() {
        world_ = std::make_unique<CoachWorld>();
        world_->net().setFallback(CoachWorld::ok({{"success", true}}));
    }
    void cleanup() { world_.reset(); }

    // Five calls are refused but only four lines are expected: markContentDone with an empty id
    // gives false without logging.
    void taskStatusChecks() {
        BrainService service;
        CoachLog capture;
        world_->signOut();  // the id check comes before the token
        QCOMPARE(awaitTask(service.completeDailyTask(QString())), false);
        world_->signIn();
        // The status is a valid one here, so the empty id alone causes the refusal. The next two
        // calls turn this round, with a good id and a status that is not accepted.
        QCOMPARE(awaitTask(service.setTaskStatus(QString(), QStringLiteral("skipped"))), false);
        QCOMPARE(awaitTask(service.setTaskStatus(QStringLiteral("t1"), QStringLiteral("completed"))), false);
        QCOMPARE(awaitTask(service.setTaskStatus(QStringLiteral("t1"), QStringLiteral("pending"))), false);
        QCOMPARE(awaitTask(service.markContentDone(QString())), false);
        QVERIFY(world_->net().requests.isEmpty());
        QCOMPARE(capture.lines(), (QStringList{QStringLiteral("[Vidir] completeDailyTask skipped \u2014 empty taskId"),
                                               QStringLiteral("[Vidir] setTaskStatus skipped \u2014 empty taskId"),
                                               QStringLiteral("[Vidir] setTaskStatus rejected invalid status \"completed\""),
                                               QStringLiteral("[Vidir] setTaskStatus rejected invalid status \"pending\"")}));
    }

    void writeBodies() {
        BrainService service;
        const QDateTime when(QDate(2026, 12, 21), QTime(9, 0), Qt::UTC);
        QVERIFY(awaitTask(service.setTaskStatus(QStringLiteral("t1"), QStringLiteral("deferred"))));
        QCOMPARE(lastBodyText(), QStringLiteral(R"({"task_id":"t1","status":"deferred"})"));
        // The date is written only together with "deferred". The same date passed with "skipped"
        // two calls later must not appear in the body.
        QVERIFY(awaitTask(service.setTaskStatus(QStringLiteral("t1"), QStringLiteral("deferred"), when)));
        QCOMPARE(lastBodyText(), QStringLiteral(R"({"task_id":"t1","status":"deferred","defer_to":"2026-12-21T09:00:00.000Z"})"));
        QVERIFY(awaitTask(service.setTaskStatus(QStringLiteral("t1"), QStringLiteral("skipped"), when)));
        QCOMPARE(lastBodyText(), QStringLiteral(R"({"task_id":"t1","status":"skipped"})"));
        // The slash is neither escaped in the JSON text nor percent-encoded, because the id
        // travels in the body.
        QVERIFY(awaitTask(service.completeDailyTask(QStringLiteral("t/1"))));
        QCOMPARE(lastBodyText(), QStringLiteral(R"({"task_id":"t/1"})"));
        // Markup goes out unchanged. The caller gives only the description; the 15 minutes and the
        // kind are filled in by the service.
        QVERIFY(awaitTask(service.addCustomTask(QStringLiteral("<b>Revise</b>"))));
        QCOMPARE(lastBodyText(), QStringLiteral(R"({"description":"<b>Revise</b>","estimated_minutes":15,"kind":"custom"})"));
        QVERIFY(awaitTask(service.markContentDone(QStringLiteral("v1"))));
        QCOMPARE(lastBodyText(), QStringLiteral(R"({"content_id":"v1"})"));
        QVERIFY(awaitTask(service.markContentDone(QStringLiteral("v1"), 42)));
        QCOMPARE(lastBodyText(), QStringLiteral(R"({"content_id":"v1","actual_minutes":42})"));
        // The arguments come as date, plan, index, while the body has the plan before the date.
        // Both ids are texts, so the compiler would not notice a swap.
        QVERIFY(awaitTask(service.completeTask(QStringLiteral("2026-12-19"), QStringLiteral("p1"), 2)));
        QCOMPARE(lastBodyText(), QStringLiteral(R"({"plan_id":"p1","date":"2026-12-19","task_index":2})"));
        // An empty body with status 200 is enough for skipLiteTopic, which does not look for the
        // "success" flag.
        world_->net().setFallback(Answer::json(200, ""));
        QVERIFY(awaitTask(service.skipLiteTopic(QStringLiteral("skip_today"), QStringLiteral("t9"))));
        QCOMPARE(lastBodyText(), QStringLiteral(R"({"topic_id":"t9","action":"skip_today"})"));
    }

    void generateBody() {
        world_->net().setFallback(CoachWorld::ok({{"success", true}, {"plan", {{"plan_id", "p7"}, {"today", {{"tasks", Json::array()}}}}}}));
        BrainService service;
        // Filled by position, so the values must follow the member order of the struct: 120 ends
        // up as mcqs_per_day and 8 as total_mocks.
        SmartPlanInputs inputs{QDateTime(QDate(2027, 3, 1), QTime(0, 0), Qt::UTC), 6, 120, 8, 6, {0}, {QStringLiteral("HARRISON")}};
        const auto plan = awaitTask(service.generateSmartPlan(inputs));
        QVERIFY(plan);
        QCOMPARE(plan->planId(), QStringLiteral("p7"));
        QVERIFY(plan->today());
        QCOMPARE(lastBodyText(),
                 QStringLiteral(R"({"inputs":{"exam_date":"2027-03-01T00:00:00.000Z","hours_per_day":6,"mcqs_per_day":120,"total_mocks":8,"study_days_per_week":6,"off_days":[0],"include_textbooks":["HARRISON"]}})"));
    }

    void queries_data() {
        QTest::addColumn<double>("target");
        QTest::addColumn<QString>("query");
        QTest::newRow("fraction") << 0.75 << "target=0.75";
        // A whole number keeps one decimal. QString::number(1.0) would give "1", which is not the
        // expected text.
        QTest::newRow("whole value") << 1.0 << "target=1.0";
        QTest::newRow("ninety percent") << 0.9 << "target=0.9";
    }
    void queries() {
        QFETCH(double, target);
        QFETCH(QString, query);
        // The reply repeats the target so that the parsed snapshot can be compared with the value
        // that was asked for.
        world_->net().setFallback(CoachWorld::ok({{"success", true}, {"target", target}, {"projections", Json::array()}}));
        BrainService service;
        const auto p = awaitTask(service.projections(target));
        QVERIFY(p);
        QCOMPARE(p->target, target);
        QCOMPARE(world_->net().requests.last().url.path(), CoachWorld::path("/brain/projections"));
        QCOMPARE(lastQuery(), query);
        // The result is dropped, since this reply holds no digest; only the query of the request
        // matters.
        awaitTask(service.weeklyDigest(4));
        QCOMPARE(lastQuery(), QStringLiteral("weeks=4"));
    }

    // Replies that are successful but hold no data give nothing (or an empty list).
    void successWithoutData() {
        world_->net().setFallback(CoachWorld::ok({{"success", true}}));
        BrainService service;
        QVERIFY(!awaitTask(service.dailyBriefing()));
        QVERIFY(!awaitTask(service.weeklyPlan()));
        QVERIFY(!awaitTask(service.examPlan()));
        QVERIFY(!awaitTask(service.smartPlanToday()));
        QVERIFY(!awaitTask(service.weeklyDigest(1)));
        QVERIFY(!awaitTask(service.dailyPlan()));
        const auto books = awaitTask(service.availableTextbooks());
        QVERIFY(books && books->isEmpty());
        const auto nudges = awaitTask(service.nudges());
        QVERIFY(nudges && nudges->isEmpty());
        const auto decisions = awaitTask(service.decideNow());
        QVERIFY(decisions && decisions->isEmpty());
        // A missing answer still gives a result with empty parts, so a set optional does not mean
        // that there is text to show.
        const auto ask = awaitTask(service.ask(QStringLiteral("q")));
        QVERIFY(ask && ask->answer.isEmpty() && ask->suggestedActions.isEmpty());
        QVERIFY(awaitTask(service.readiness()));
        const auto lite = awaitTask(service.liteToday());
        QVERIFY(lite && !lite->needsSetup && lite->tasks.isEmpty());
    }
};

REGISTER_TEST(BrainRequestsTest);
#include "brain_requests_test.moc"
