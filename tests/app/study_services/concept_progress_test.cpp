/*
 * Drives ConceptProgressService with canned HTTP replies and a clock the test moves by hand,
 * checking both what comes back and how many requests went out. The service is local to each test,
 * while the world behind it is rebuilt by init(). Request counts show whether an answer was reused
 * or fetched again.
 */
#include <QTest>

#include "app/services/solution_review/concept_progress_service.h"
#include "tests/app/study_services/study_world.h"
#include "tests/support/test_registry.h"

using namespace study_testing;
using testing_support::awaitTask;
using Answer = testing_support::FakeTransport::Answer;

namespace {
const QString kProgress = QStringLiteral("/student/concept-progress");
const QString kDrill = QStringLiteral("/student/concept-drill");
}  // namespace

// The student's concepts of the last 30 days and the drill sets: replies as read, the five
// minutes one answer is shared, per account, and failures never kept.
class ConceptProgressTest : public QObject {
    Q_OBJECT
    std::unique_ptr<StudyWorld> world_;

private slots:
    // Qt Test runs this before every test and every data row, so replies, request counts and clock
    // time start anew.
    void init() {
        world_ = std::make_unique<StudyWorld>();
        world_->clock().setAutoAdvance(true);
    }
    void cleanup() { world_.reset(); }

    void progressReplies_data() {
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<bool>("present");
        QTest::addColumn<bool>("hasData");
        const auto json = [](const char* text) { return Answer::json(200, text); };
        // The bare "x" among the weak entries is no object and must be dropped, which is why one
        // weak concept is expected from two entries.
        QTest::newRow("weak and strong") << json(R"({"success":true,"weak":[{"concept_id":"c1","name":"RV infarct","attempted":7,
            "correct":3,"accuracy":0.4286},"x"],"strong":[{"name":"Lead placement","attempted":4.9,"correct":"4","accuracy":"0.9"}],
            "summary":{"avg_accuracy":0.64}})") << true << true;
        // A null list counts as an empty one, and the summary's average alone does not make
        // hasData() true. The result itself is still present, unlike in the three rows below.
        QTest::newRow("two empty lists") << json(R"({"success":true,"weak":[],"strong":null,"summary":{"avg_accuracy":0.5}})") << true << false;
        QTest::newRow("not a success") << json(R"({"success":false})") << false << false;
        QTest::newRow("not json") << json("oops") << false << false;
        QTest::newRow("server error") << Answer::json(503, "{}") << false << false;
    }
    void progressReplies() {
        QFETCH(Answer, answer);
        QFETCH(bool, present);
        QFETCH(bool, hasData);
        world_->net().on("GET", StudyWorld::path(kProgress), answer);
        ConceptProgressService service;
        const auto result = awaitTask(service.fetch());
        QCOMPARE(result.has_value(), present);
        if (!result) return;
        QCOMPARE(result->hasData(), hasData);
        // The figures checked from here on belong to the first row, the only one that expects
        // data.
        if (!hasData) return;
        QCOMPARE(result->weak.size(), 1);
        const ConceptStat& weak = result->weak.first();
        // The extra parentheses keep the commas inside the braces from splitting the macro's
        // arguments.
        QCOMPARE((QList<int>{weak.attempted, weak.correct}), (QList<int>{7, 3}));
        QCOMPARE(weak.accuracy, 0.4286);
        const ConceptStat& strong = result->strong.first();
        // Numbers only: a fraction is cut, text reads as 0.
        QCOMPARE((QList<int>{strong.attempted, strong.correct}), (QList<int>{4, 0}));
        QCOMPARE(strong.accuracy, 0.0);
        QCOMPARE(result->averageAccuracy, 0.64);
    }

    void oneAnswerServesFiveMinutesPerAccount() {
        // The first fetch gets the refusal and the second the good answer, so two requests are
        // expected before any reuse.
        world_->net().on("GET", StudyWorld::path(kProgress),
                         QList<Answer>{Answer::json(200, R"({"success":false})"), Answer::json(200, R"({"success":true,"weak":[{"name":"A"}]})")});
        ConceptProgressService service;
        QVERIFY(!awaitTask(service.fetch()));
        QVERIFY(awaitTask(service.fetch()));  // the refusal was not kept
        QCOMPARE(world_->sent("GET", kProgress), 2);
        // From here time must move only by the steps below, or the limit could not be tested to
        // the millisecond.
        world_->clock().setAutoAdvance(false);
        world_->clock().advance(5 * 60 * 1000 - 1);  // just short of five minutes
        QVERIFY(awaitTask(service.fetch()));
        QCOMPARE(world_->sent("GET", kProgress), 2);
        // No time passes here, so the third request comes from the changed token alone.
        world_->signIn(QStringLiteral("tok-2"));
        awaitTask(service.fetch());
        QCOMPARE(world_->sent("GET", kProgress), 3);
        world_->signIn();
        // This brings the step total to 299,999 + 1 = 300,000 ms, where the first account's answer
        // must no longer serve and a fourth request goes out.
        world_->clock().advance(1);
        awaitTask(service.fetch());
        QCOMPARE(world_->sent("GET", kProgress), 4);
        world_->signOut();
        // Signed out, the fetch gives nothing and the count stays at 4, so it neither asks the
        // server nor hands out an earlier answer.
        QVERIFY(!awaitTask(service.fetch()));
        QCOMPARE(world_->sent("GET", kProgress), 4);
    }

    void drillKeepsQuestionsWithAnId() {
        // Of five entries, those without an id, with an empty id or that are a plain number are
        // dropped, leaving q1 and q9 in reply order.
        world_->net().on("POST", StudyWorld::path(kDrill),
                         Answer::json(200, R"({"success":true,"questions":[{"_id":"q1"},{"question_text":"no id"},{"_id":""},7,{"_id":"q9"}]})"));
        ConceptProgressService service;
        QCOMPARE(awaitTask(service.drillQuestionIds({QStringLiteral("c1")})), (QStringList{"q1", "q9"}));
        const QList<HttpRequest> sent = world_->net().requests;
        QVERIFY(!sent.isEmpty());
        // Parsing and dumping the body again makes the comparison independent of its spacing.
        QCOMPARE(json_kit::parse(sent.last().body).dump(), std::string(R"({"concept_ids":["c1"],"cross_topic":true,"limit":15})"));
        // The reply carries a usable question, yet success:false must win and give an empty list.
        world_->net().on("POST", StudyWorld::path(kDrill), Answer::json(200, R"({"success":false,"questions":[{"_id":"q1"}]})"));
        QVERIFY(awaitTask(service.drillQuestionIds({})).isEmpty());
        // With no concepts the request is still sent, but concept_ids is left out instead of going
        // as an empty array.
        QCOMPARE(json_kit::parse(world_->net().requests.last().body).dump(), std::string(R"({"cross_topic":true,"limit":15})"));
    }
};

REGISTER_TEST(ConceptProgressTest);
#include "concept_progress_test.moc"
