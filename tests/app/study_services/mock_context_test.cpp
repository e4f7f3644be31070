/*
 * Checks how the mock context and mock analysis services answer when replies are good, malformed,
 * late or absent, and what they keep between calls. StudyWorld supplies a scripted transport, a
 * virtual clock and a sign-in, so a test registers its answers first, then awaits a service call
 * and looks at the result or the request count. The two services keep results differently: a
 * remembered context holds back further requests, while an analysis is asked for anew and its
 * saved copy steps in after some failures.
 */
#include <QTest>

#include "app/services/mock/mock_context_service.h"
#include "app/services/storage/preferences.h"
#include "tests/app/study_services/study_world.h"
#include "tests/support/test_registry.h"

using namespace study_testing;
using testing_support::awaitTask;
using Answer = testing_support::FakeTransport::Answer;
using Fault = testing_support::FakeTransport::Fault;

namespace {
const QString kContext = QStringLiteral("/question/q1/mock-context");
const QString kAnalysis = QStringLiteral("/mock-analysis/ue1");
}  // namespace

class MockContextTest : public QObject {
    Q_OBJECT
private slots:
    void init() { world_ = std::make_unique<StudyWorld>(); }
    void cleanup() { world_.reset(); }

    // Every outcome is remembered for five minutes, a context or the lack of one.
    void contextReplies_data() {
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<bool>("context");
        // position_in_exam 12.9 is read as 12: the fraction is cut off, not rounded to 13.
        QTest::newRow("context") << Answer::json(200, R"({"success":true,"data":{"has_data":true,"position_in_exam":12.9,"topic_mock_pct":40}})")
                                 << true;
        QTest::newRow("no context") << Answer::json(200, R"({"success":true,"data":{"has_data":false}})") << false;
        QTest::newRow("has_data as text") << Answer::json(200, R"({"success":true,"data":{"has_data":"true"}})") << false;
        // One wrongly typed field costs the whole context: exam_name 3 gives nothing, whereas a
        // missing exam_name gives an empty string.
        QTest::newRow("name not text") << Answer::json(200, R"({"success":true,"data":{"has_data":true,"exam_name":3}})") << false;
        QTest::newRow("server error") << Answer::json(500, R"({"success":true,"data":{"has_data":true}})") << false;
        QTest::newRow("slower than 6 s") << Answer::json(200, R"({"success":true,"data":{"has_data":true}})").after(6'001) << false;
    }
    void contextReplies() {
        QFETCH(Answer, answer);
        QFETCH(bool, context);
        world_->net().on("GET", StudyWorld::path(kContext), answer);
        MockContextService service;
        const auto first = awaitTask(service.fetch("q1", "ue1"));
        QCOMPARE(first.has_value(), context);
        if (context) {
            QCOMPARE(first->positionInExam, std::optional<int>(12));
            QCOMPARE(first->topicMockPct, std::optional<double>(40.0));
            QCOMPARE(first->examName, QString());
            QVERIFY(!first->sectionLabel);
        }
        QCOMPARE(world_->net().requests.last().url.query(), QStringLiteral("userExamId=ue1"));
        QVERIFY(world_->net().requests.last().headers.value("Authorization") == "Bearer tok-1");
        // 299 s after the first result the entry still answers, so the count stays 1. One more
        // second makes 300 s, and at exactly that age the entry is stale and a second request goes
        // out.
        world_->clock().advance(299'000);
        awaitTask(service.fetch("q1", "ue1"));
        QCOMPARE(world_->sent("GET", kContext), 1);
        world_->clock().advance(1'000);
        awaitTask(service.fetch("q1", "ue1"));
        QCOMPARE(world_->sent("GET", kContext), 2);
    }

    void contextNeedsBothIdsAndAToken() {
        world_->net().on("GET", StudyWorld::path(kContext), Answer::json(200, R"({"success":true,"data":{"has_data":true}})"));
        MockContextService service;
        QVERIFY(!awaitTask(service.fetch("", "ue1")));
        QVERIFY(!awaitTask(service.fetch("q1", "")));
        world_->signOut();
        QVERIFY(!awaitTask(service.fetch("q1", "ue1")));
        // Checked before any call that may succeed: the record goes back to init, so a request
        // sent without an id or a token would show here.
        QVERIFY(world_->net().requests.isEmpty());
        // Another account does not get the first one's remembered answer.
        world_->signIn("tok-1");
        QVERIFY(awaitTask(service.fetch("q1", "ue1")));
        // The clock is not moved between the two fetches, so the second request comes from the
        // change of account and not from expiry.
        world_->signIn("tok-2");
        QVERIFY(awaitTask(service.fetch("q1", "ue1")));
        QCOMPARE(world_->sent("GET", kContext), 2);
    }

    void analysisReplies_data() {
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<int>("score");  // -1: nothing
        QTest::newRow("fresh") << Answer::json(200, R"({"data":{"score":81}})") << 81;
        QTest::newRow("no data ignores the copy") << Answer::json(200, R"({"success":true})") << -1;
        // The score is read as an integer, so 72.5 makes the reading fail and the saved 64 is
        // given instead.
        QTest::newRow("real score uses the copy") << Answer::json(200, R"({"data":{"score":72.5}})") << 64;
        QTest::newRow("server error uses the copy") << Answer::json(503, R"({"data":{"score":1}})") << 64;
        QTest::newRow("offline uses the copy") << Answer::fail(Fault::Connection) << 64;
        QTest::newRow("body not JSON uses the copy") << Answer::json(200, "<html>") << 64;
        // A top-level list is treated like a reply without data, which is an answer in itself and
        // gives nothing. A data member of the wrong type is treated like a failed read, hence 64
        // in the next row.
        QTest::newRow("body a list ignores the copy") << Answer::json(200, R"([{"data":{"score":1}}])") << -1;
        QTest::newRow("data not an object uses the copy") << Answer::json(200, R"({"data":[1]})") << 64;
    }
    void analysisReplies() {
        QFETCH(Answer, answer);
        QFETCH(int, score);
        // The first answer fills the saved copy with 64, the second is the row's own. The fresh
        // row sees 81 although the clock stands still, so a saved copy does not spare the second
        // request.
        world_->net().on("GET", StudyWorld::path(kAnalysis), {Answer::json(200, R"({"data":{"score":64}})"), answer});
        MockAnalysisService service;
        QCOMPARE(awaitTask(service.get("ue1"))->score, 64);
        const auto analysis = awaitTask(service.get("ue1"));
        QCOMPARE(analysis ? analysis->score : -1, score);
    }

    void analysisIsReadLeniently() {
        const MockExamAnalysis a = MockExamAnalysis::fromJson(Json::parse(R"({"improvement_plan":[{"task":"Redo renal"},"x"],
            "topic_diagnoses":{"Renal":{"prescription":"Read"},"Cardio":3}})"));
        QCOMPARE(a.improvementPlan.size(), 1);
        QCOMPARE(a.improvementPlan[0].day, 1);
        QCOMPARE(a.improvementPlan[0].contentType, QStringLiteral("notes"));
        QCOMPARE(a.improvementPlan[0].durationMin, 30);
        QCOMPARE(a.emotionalTone, QStringLiteral("encouraging"));
        QVERIFY(!a.fatigueDetected);
        // topic_diagnoses is an object keyed by topic: the key Renal becomes the topic name, and
        // Cardio is dropped since its value 3 is not an object.
        QCOMPARE(a.topicDiagnoses.size(), 1);
        QCOMPARE(a.topicDiagnoses[0].topic, QStringLiteral("Renal"));
        QCOMPARE(a.topicDiagnoses[0].diagnosisType, QStringLiteral("knowledge_gap"));
        QCOMPARE(a.topicDiagnoses[0].estimatedFixTimeMinutes, 30);
    }

    // The saved copy of one account is not shown to another.
    void analysisCopyIsPerAccount() {
        world_->net().on("GET", StudyWorld::path(kAnalysis),
                         {Answer::json(200, R"({"data":{"score":64}})"), Answer::fail(Fault::Connection)});
        MockAnalysisService service;
        QVERIFY(awaitTask(service.get("ue1")));
        world_->signIn("tok-2");
        QVERIFY(!awaitTask(service.get("ue1")));
        // The copy is still stored after the second account got nothing: it is withheld from that
        // account, not deleted.
        QVERIFY(Preferences::instance().contains(MockAnalysisService::localKey("ue1")));
    }

private:
    std::unique_ptr<StudyWorld> world_;
};

REGISTER_TEST(MockContextTest);
#include "mock_context_test.moc"
