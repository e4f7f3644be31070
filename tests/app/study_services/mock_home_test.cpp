#include <QTest>

#include "app/services/mock/mock_exam_smart_service.h"
#include "tests/app/study_services/study_world.h"
#include "tests/support/test_registry.h"

using namespace study_testing;
using testing_support::awaitTask;
using Answer = testing_support::FakeTransport::Answer;
using Fault = testing_support::FakeTransport::Fault;

namespace {
const QString kBundle = QStringLiteral("/mock-exam/home-bundle");
}

class MockHomeTest : public QObject {
    Q_OBJECT
private slots:
    void init() { world_ = std::make_unique<StudyWorld>(); }
    void cleanup() { world_.reset(); }

    // Fresh for 90 s; after that a failed fetch gives the last good bundle of any age.
    void bundleLifetime_data() {
        QTest::addColumn<Answer>("later");
        QTest::addColumn<QString>("title");
        QTest::newRow("new bundle") << Answer::json(200, R"({"nextRecommended":{"title":"Grand 2"}})") << "Grand 2";
        QTest::newRow("server error") << Answer::json(500, "{}") << "Grand 1";
        QTest::newRow("unreadable points") << Answer::json(200, R"({"trajectory":{"points":["x"]}})") << "Grand 1";
        QTest::newRow("offline") << Answer::fail(Fault::Connection) << "Grand 1";
    }
    void bundleLifetime() {
        QFETCH(Answer, later);
        QFETCH(QString, title);
        world_->net().on("GET", StudyWorld::path(kBundle), {Answer::json(200, R"({"nextRecommended":{"title":"Grand 1"}})"), later});
        MockExamSmartService service;
        QCOMPARE(awaitTask(service.homeBundle("c1", "neet"))->nextRecommended->title, QStringLiteral("Grand 1"));
        QCOMPARE(world_->net().requests.last().url.query(), QStringLiteral("scope=neet&category_id=c1"));
        world_->clock().advance(89'999);
        awaitTask(service.homeBundle("c1", "neet"));
        QCOMPARE(world_->sent("GET", kBundle), 1);
        world_->clock().advance(5 * 60'000);
        QCOMPARE(awaitTask(service.homeBundle("c1", "neet"))->nextRecommended->title, title);
        QVERIFY(world_->sent("GET", kBundle) >= 2);  // a lost connection is tried again
        // Another scope is another bundle; both empty sends no query.
        const int before = world_->sent("GET", kBundle);
        awaitTask(service.homeBundle("", ""));
        QVERIFY(!world_->net().requests.last().url.hasQuery());
        QVERIFY(world_->sent("GET", kBundle) > before);
        // A refresh forgets every bundle: the next call asks even within 90 s.
        service.invalidateBundle();
        const int beforeRefresh = world_->sent("GET", kBundle);
        awaitTask(service.homeBundle("c1", "neet"));
        QVERIFY(world_->sent("GET", kBundle) > beforeRefresh);
    }

    void bundleShapes() {
        const auto one = MockExamHomeBundle::fromJson(Json::parse(R"({"upcoming":{"exam_id":null,"exam_paper_id":"p1"}})"));
        QCOMPARE(one.upcoming.size(), 1);
        QCOMPARE(one.upcoming[0].examId, QStringLiteral("p1"));
        QCOMPARE(one.upcoming[0].estMinutes, qint64(30));
        QCOMPARE(MockExamHomeBundle::fromJson(Json::parse(R"({"legacyUpcoming":{"title":"L"}})")).upcoming.value(0).title,
                 QStringLiteral("L"));
        QCOMPARE(MockExamHomeBundle::fromJson(Json::parse(R"({"upcoming":[{},3]})")).upcoming.size(), 1);
        const auto rec = MockExamHomeBundle::fromJson(Json::parse(R"({"nextRecommended":{},"trajectory":{}})"));
        QCOMPARE(rec.nextRecommended->sectionCount, qint64(1));
        QCOMPARE(rec.nextRecommended->estMinutes, qint64(30));
        QCOMPARE(rec.trajectory->targetPct, 80.0);
        QCOMPARE(MockExamPostDrill::fromJson(Json::object()).estimatedMinutes, qint64(15));
    }

    void panelsAreFetchedOncePerAttempt() {
        const QString whatIf = QStringLiteral("/mock-exam/attempt/ue 1/what-if");
        world_->net().on("GET", StudyWorld::path(whatIf),
                         {Answer::json(404, "{}"), Answer::json(200, R"({"current_score":120.5,"scenarios":[{"title":"+5"},1]})"),
                          Answer::json(200, R"({"current_score":1})")});
        world_->net().on("GET", StudyWorld::path("/mock-exam/attempt/ue 1/post-mock-drill"), Answer::json(200, "{}"));
        MockExamAnalysisService service;
        QVERIFY(!awaitTask(service.whatIf("")));
        QVERIFY(!awaitTask(service.whatIf("ue 1")));
        QCOMPARE(awaitTask(service.whatIf("ue 1"))->currentScore, 120.5);
        QCOMPARE(awaitTask(service.whatIf("ue 1"))->scenarios.size(), 1);
        QCOMPARE(world_->sent("GET", whatIf), 2);
        awaitTask(service.postMockDrill("ue 1"));
        QCOMPARE(world_->net().requests.last().url.query(), QStringLiteral("count=15"));
    }

private:
    std::unique_ptr<StudyWorld> world_;
};

REGISTER_TEST(MockHomeTest);
#include "mock_home_test.moc"
