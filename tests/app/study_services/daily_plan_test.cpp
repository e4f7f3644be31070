/*
 * Runs the two daily plan services and the smart pick service against a scripted transport and
 * checks three things: what each kind of reply gives the caller, when the stored mirror answers
 * instead, and what is logged on a failure. A test queues answers for a method and path, awaits
 * the service call, then looks at the result and at the requests the transport recorded. The order
 * of queued answers matters: where a list is given, the first call fills the mirror and the later
 * answers put it to the test.
 */
#include <QLoggingCategory>
#include <QTest>
#include <algorithm>

#include "app/services/practice/daily_plan_service.h"
#include "app/services/storage/preferences.h"
#include "tests/app/study_services/study_world.h"
#include "tests/support/test_registry.h"

using namespace study_testing;
using namespace practice_plans;
using testing_support::awaitTask;
using Answer = testing_support::FakeTransport::Answer;
using Fault = testing_support::FakeTransport::Fault;

// QtTest calls the private slots as tests; a slot whose name ends in _data supplies the rows for
// the slot of the same name, which reads them back with QFETCH by column name.
class DailyPlanTest : public QObject {
    Q_OBJECT
private slots:
    // QtTest calls this before each row as well as each plain test, so queued answers and recorded
    // requests do not pass from one row to the next.
    void init() { world_ = std::make_unique<StudyWorld>(); }
    void cleanup() { world_.reset(); }

    // What each reply of the MCQ bank's plan gives, given a mirrored plan of two items.
    void mcqPlanReplies_data() {
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<int>("items");  // -1: no plan at all
        QTest::addColumn<bool>("mirrorReplaced");
        // The bare 3 is not an object and is skipped, which leaves one item; 15.7 minutes is cut
        // to 15, not rounded to 16.
        QTest::newRow("fresh plan") << Answer::json(200, R"({"plan":{"items":[{"title":"A","est_minutes":15.7},3]}})") << 1 << true;
        // A plan object without items still reads as a plan, so it overwrites the two mirrored
        // items with none.
        QTest::newRow("empty plan is mirrored") << Answer::json(200, R"({"plan":{}})") << 0 << true;
        QTest::newRow("plan null") << Answer::json(200, R"({"plan":null})") << 2 << false;
        // This body would read as an empty plan, so the status alone has to turn the service to
        // the mirror.
        QTest::newRow("server error body") << Answer::json(500, R"({"plan":{"items":[]}})") << 2 << false;
        QTest::newRow("summary not text") << Answer::json(200, R"({"plan":{"summary":5}})") << 2 << false;
        QTest::newRow("items not a list") << Answer::json(200, R"({"plan":{"items":{}}})") << 2 << false;
        QTest::newRow("not json") << Answer::json(200, "oops") << 2 << false;
        QTest::newRow("offline") << Answer::fail(Fault::Connection) << 2 << false;
    }
    void mcqPlanReplies() {
        QFETCH(Answer, answer);
        QFETCH(int, items);
        QFETCH(bool, mirrorReplaced);
        // The answers are used in turn: the first call stores the two old items as the mirror, the
        // second gets the row's answer.
        world_->net().on("GET", StudyWorld::path("/mcq-bank/plan/today"),
                         {Answer::json(200, R"({"plan":{"items":[{"title":"old 1"},{"title":"old 2"}]}})"), answer});
        McqBankPlanService service;
        // Called only to fill the mirror, so the result is dropped.
        awaitTask(service.today());
        const std::optional<McqBankPlan> plan = awaitTask(service.today());
        QCOMPARE(plan ? int(plan->items.size()) : -1, items);
        // Replacement is told from the count alone, which works because the rows that replace the
        // mirror hold one item or none. A new row with two fresh items would look like an
        // untouched mirror.
        QCOMPARE(service.readCache()->items.size() != 2, mirrorReplaced);
        // Only the "fresh plan" row yields one item. Its kind is not in the reply, so "test" is
        // this plan's default.
        if (items == 1) {
            QCOMPARE(plan->items[0].estMinutes, qint64(15));
            QCOMPARE(plan->items[0].kind, QStringLiteral("test"));
        }
    }

    void forceRefreshPosts() {
        // The 7 in the list is skipped, so one item is expected below.
        world_->net().on("POST", StudyWorld::path("/notes/study-plan/refresh"),
                         Answer::json(200, R"({"plan":{"items":[{"title":"Read"},7]}})"));
        StudyPlanService service;
        // The argument true asks for a forced refresh, which goes out as a POST to the refresh
        // path; without it the service sends a GET to the path for today.
        const std::optional<StudyPlan> plan = awaitTask(service.today(true));
        QVERIFY(plan);
        // The reply gives a title and nothing more, so the source, the kind and the 20 minutes
        // checked here are the defaults.
        QCOMPARE(plan->source, QStringLiteral("unknown"));
        QCOMPARE(plan->items.size(), 1);
        QCOMPARE(plan->items[0].kind, QStringLiteral("read"));
        QCOMPARE(plan->items[0].estMinutes, qint64(20));
        // The refresh carries an empty JSON object, not an empty body.
        QCOMPARE(world_->net().requests.last().body, QByteArray("{}"));
        // A whole-number field given as a real makes the reply unreadable: the mirror answers.
        world_->net().on("GET", StudyWorld::path("/notes/study-plan/today"),
                         Answer::json(200, R"({"plan":{"items":[{"est_minutes":15.0}]}})"));
        // The title comes from the plan stored by the refresh above. Here 15.0 makes the reply
        // unreadable, while the MCQ bank plan accepts 15.7 and cuts it. With value(0) an empty
        // list gives a default item, so a failure shows up as a wrong title.
        QCOMPARE(awaitTask(service.today())->items.value(0).title, QStringLiteral("Read"));
    }

    // The mirror belongs to the account that fetched it.
    void mirrorIsPerAccount() {
        // After the first reply the connection fails, so a later plan can come only from the
        // mirror.
        world_->net().on("GET", StudyWorld::path("/mcq-bank/plan/today"),
                         {Answer::json(200, R"({"plan":{"items":[{"title":"mine"}]}})"), Answer::fail(Fault::Connection)});
        McqBankPlanService service;
        QVERIFY(awaitTask(service.today()));
        world_->signIn(QStringLiteral("tok-2"));
        QVERIFY(!awaitTask(service.today()));
        world_->signOut();
        QVERIFY(!awaitTask(service.today()));
        world_->signIn(QStringLiteral("tok-1"));
        // The first fetch was made as tok-1, so its mirror is still there after another account
        // and a sign-out came between.
        QCOMPARE(awaitTask(service.today())->items.value(0).title, QStringLiteral("mine"));
        // A mirror that is not JSON gives nothing.
        Preferences::instance().setString(QStringLiteral("mcq_bank_plan_today_v1"), QStringLiteral("{oops"));
        QVERIFY(!service.readCache());
    }

    void smartPick_data() {
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<bool>("result");
        // The item holds an id and nothing else, so the checks at the end of smartPick() see the
        // defaults.
        QTest::newRow("bare items") << Answer::json(200, R"({"items":[{"question_id":"q1"}]})") << true;
        QTest::newRow("not found") << Answer::json(404, R"({"items":[]})") << false;
        QTest::newRow("topic id not text") << Answer::json(200, R"({"items":[{"topic_id":3}]})") << false;
        // One millisecond past the limit; the body itself is readable, so the delay is what gives
        // no result.
        QTest::newRow("slower than 20 s") << Answer::json(200, R"({"items":[]})").after(20'001) << false;
    }
    void smartPick() {
        QFETCH(Answer, answer);
        QFETCH(bool, result);
        world_->net().on("GET", StudyWorld::path("/mcq-bank/smart-pick"), answer);
        McqBankSmartPickService service;
        const std::optional<McqBankSmartPickResult> picks = awaitTask(service.fetch(25));
        QCOMPARE(picks.has_value(), result);
        // Checked before the early return, so the limit is verified for the failing rows too.
        QCOMPARE(world_->net().requests.last().url.query(), QStringLiteral("limit=25"));
        if (!picks) return;
        QCOMPARE(picks->source, QStringLiteral("fallback"));
        QVERIFY(!picks->isIrt());
        const McqBankSmartPickItem& item = picks->items.value(0);
        // Without a prediction the chance of a right answer is 0.5, and a missing difficulty stays
        // absent as a score but reads "medium" as a label.
        QCOMPARE(item.predictedPCorrect, 0.5);
        QVERIFY(!item.difficultyScore);
        QCOMPARE(item.difficultyLabel, QStringLiteral("medium"));
    }

    // Each failure leaves one debug line that names the service's operation.
    void failureLines() {
        // Turns on the category's debug lines so that they reach the handler installed below.
        QLoggingCategory::setFilterRules(QStringLiteral("pelskora.practice.debug=true"));
        // A message handler is a plain function pointer, so its lambda cannot capture; the list is
        // static for that reason and has to be cleared by hand.
        static QStringList lines;
        lines.clear();
        const QtMessageHandler previous =
            qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& message) { lines << message; });
        // Three kinds of failure, one per service: an unreadable body, a lost connection and a
        // reply past the time limit.
        world_->net().on("GET", StudyWorld::path("/notes/study-plan/today"), Answer::json(200, "oops"));
        world_->net().on("GET", StudyWorld::path("/mcq-bank/plan/today"), Answer::fail(Fault::Connection));
        world_->net().on("GET", StudyWorld::path("/mcq-bank/smart-pick"), Answer::json(200, "{}").after(20'001));
        awaitTask(StudyPlanService().today());
        awaitTask(McqBankPlanService().today());
        QVERIFY(!awaitTask(McqBankSmartPickService().fetch(10)));
        qInstallMessageHandler(previous);
        // An empty rule set drops the filter set above, so the category logs as before in later
        // tests.
        QLoggingCategory::setFilterRules(QString());
        // The first two entries stop at the colon, leaving the reason open; the third also fixes
        // the reason as a timeout.
        for (const char* start : {"StudyPlanService.today failed: ", "McqBankPlanService.today failed: ",
                                  "McqBankSmartPickService.fetch failed: timed out"}) {
            const bool found = std::any_of(lines.begin(), lines.end(), [&](const QString& l) { return l.startsWith(QLatin1String(start)); });
            // On a failure the message shows the wanted start followed by all captured lines.
            QVERIFY2(found, qPrintable(QLatin1String(start) + QLatin1Char('\n') + lines.join('\n')));
        }
    }

    void signedOutAsksNothing() {
        world_->signIn(QStringLiteral(""));
        QVERIFY(!awaitTask(McqBankSmartPickService().fetch(5)));
        QVERIFY(!awaitTask(StudyPlanService().today()));
        // An empty record shows that both services gave up before anything reached the transport.
        QVERIFY(world_->net().requests.isEmpty());
    }

private:
    std::unique_ptr<StudyWorld> world_;
};

// The .moc include below is needed because the Q_OBJECT class is declared in a .cpp file, so its
// meta-object code has to be compiled in here.
REGISTER_TEST(DailyPlanTest);
#include "daily_plan_test.moc"

