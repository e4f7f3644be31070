/*
 * Checks the home bundle and the three per-attempt panels of the mock exam services: how long a
 * result is reused, what a failed call gives, and how incomplete JSON is filled in. The tests that
 * call a service script answers for a path, await the calls and compare request counts, with a
 * virtual clock deciding age. A stale bundle can still serve after a failure, whereas a failed
 * panel call yields nothing and leaves the next call to ask again.
 */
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
        // The reply has status 200 and is valid JSON, but a text among the points makes the whole
        // bundle unreadable, so it is handled like a failed fetch and Grand 1 remains.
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
        // One millisecond short of 90 s, so the count stays 1. The five minutes added below bring
        // the age to 389,999 ms, where the row's own answer comes into play.
        world_->clock().advance(89'999);
        awaitTask(service.homeBundle("c1", "neet"));
        QCOMPARE(world_->sent("GET", kBundle), 1);
        world_->clock().advance(5 * 60'000);
        const std::optional<MockExamHomeBundle> later5 = awaitTask(service.homeBundle("c1", "neet"));
        QVERIFY(later5.has_value() && later5->nextRecommended.has_value());
        QCOMPARE(later5->nextRecommended->title, title);
        QVERIFY(world_->sent("GET", kBundle) >= 2);  // a lost connection is tried again
        // Another scope is another bundle; both empty sends no query.
        const int before = world_->sent("GET", kBundle);
        awaitTask(service.homeBundle("", ""));
        QVERIFY(!world_->net().requests.last().url.hasQuery());
        QVERIFY(world_->sent("GET", kBundle) > before);
        // A refresh forgets every bundle: the next call asks even within 90 s.
        service.invalidateBundle();
        // In the new bundle row the bundle for c1 and neet was fetched above and the test has not
        // moved the clock since, so a further request there can come from the invalidation alone.
        const int beforeRefresh = world_->sent("GET", kBundle);
        awaitTask(service.homeBundle("c1", "neet"));
        QVERIFY(world_->sent("GET", kBundle) > beforeRefresh);
    }

    // A bundle is fresh while less than 90 s old: at exactly 90 s the next call asks again.
    void bundleStaleAtNinetySeconds() {
        world_->net().on("GET", StudyWorld::path(kBundle), Answer::json(200, R"({"nextRecommended":{"title":"Grand 1"}})"));
        MockExamSmartService service;
        awaitTask(service.homeBundle("c1", "ini"));
        world_->clock().advance(90'000);
        awaitTask(service.homeBundle("c1", "ini"));
        QCOMPARE(world_->sent("GET", kBundle), 2);
        QCOMPARE(world_->net().requests.last().url.query(), QStringLiteral("scope=ini&category_id=c1"));
        // One argument alone gives one query parameter.
        awaitTask(service.homeBundle("c2", ""));
        QCOMPARE(world_->net().requests.last().url.query(), QStringLiteral("category_id=c2"));
    }

    // Each panel has its own path and its own limit on the whole call; a failure is not kept.
    void panelLimits_data() {
        QTest::addColumn<QString>("panel");
        QTest::addColumn<QString>("tail");
        QTest::addColumn<int>("delayMs");
        QTest::addColumn<bool>("answered");
        QTest::newRow("drill within 15 s") << "drill" << "/post-mock-drill" << 14'900 << true;
        QTest::newRow("drill after 15 s") << "drill" << "/post-mock-drill" << 15'100 << false;
        QTest::newRow("what-if within 15 s") << "whatIf" << "/what-if" << 14'900 << true;
        QTest::newRow("what-if after 15 s") << "whatIf" << "/what-if" << 15'100 << false;
        // 15,100 ms is too late for the other two panels but in time for the summary, whose limit
        // lies between this delay and the 30,100 ms of the next row.
        QTest::newRow("summary after 15 s") << "summary" << "/ai-summary" << 15'100 << true;
        QTest::newRow("summary after 30 s") << "summary" << "/ai-summary" << 30'100 << false;
    }
    void panelLimits() {
        QFETCH(QString, panel);
        QFETCH(QString, tail);
        QFETCH(int, delayMs);
        QFETCH(bool, answered);
        const QString path = QStringLiteral("/mock-exam/attempt/ue1") + tail;
        // One body carries a field for each of the three panels, so the same script serves
        // whichever the row names. The second answer has no delay, so a call after a timeout can
        // succeed.
        world_->net().on("GET", StudyWorld::path(path),
                         {Answer::json(200, R"({"narrative":"Steady","current_score":3,"estimated_minutes":20})").after(delayMs),
                          Answer::json(200, R"({"narrative":"Later","current_score":4,"estimated_minutes":25})")});
        MockExamAnalysisService service;
        const auto ask = [&]() -> bool {
            if (panel == "drill") return awaitTask(service.postMockDrill("ue1")).has_value();
            if (panel == "whatIf") return awaitTask(service.whatIf("ue1")).has_value();
            return awaitTask(service.aiSummary("ue1")).has_value();
        };
        QCOMPARE(ask(), answered);
        QVERIFY(world_->net().requests.last().url.path().endsWith(path));
        // These routes get the bare token, without the word Bearer that is sent to the
        // mock-context route.
        QCOMPARE(world_->net().requests.last().headers.value("Authorization"), QByteArray("tok-1"));
        // Answered: kept for the run. Not answered: the next call asks again and is answered.
        const int before = world_->sent("GET", path);
        QVERIFY(ask());
        QCOMPARE(world_->sent("GET", path), answered ? before : before + 1);
    }

    void bundleShapes() {
        // upcoming may be a single object instead of a list, and a null exam_id gives way to
        // exam_paper_id, here p1.
        const auto one = MockExamHomeBundle::fromJson(Json::parse(R"({"upcoming":{"exam_id":null,"exam_paper_id":"p1"}})"));
        QCOMPARE(one.upcoming.size(), 1);
        QCOMPARE(one.upcoming[0].examId, QStringLiteral("p1"));
        QCOMPARE(one.upcoming[0].estMinutes, qint64(30));
        // value(0) gives a default item if the list is empty, so a broken reading shows as a
        // failed comparison and not as an out-of-range access.
        QCOMPARE(MockExamHomeBundle::fromJson(Json::parse(R"({"legacyUpcoming":{"title":"L"}})")).upcoming.value(0).title,
                 QStringLiteral("L"));
        // The empty object counts as an exam and the number 3 does not, hence one.
        QCOMPARE(MockExamHomeBundle::fromJson(Json::parse(R"({"upcoming":[{},3]})")).upcoming.size(), 1);
        // Empty objects count as present: both optionals hold a value, filled with 1 section, 30
        // minutes and a target of 80.
        const auto rec = MockExamHomeBundle::fromJson(Json::parse(R"({"nextRecommended":{},"trajectory":{}})"));
        QCOMPARE(rec.nextRecommended->sectionCount, qint64(1));
        QCOMPARE(rec.nextRecommended->estMinutes, qint64(30));
        QCOMPARE(rec.trajectory->targetPct, 80.0);
        QCOMPARE(MockExamPostDrill::fromJson(Json::object()).estimatedMinutes, qint64(15));
    }

    void panelsAreFetchedOncePerAttempt() {
        const QString whatIf = QStringLiteral("/mock-exam/attempt/ue 1/what-if");
        // The three calls for this attempt use two answers: the 404 gives nothing and is not kept,
        // the second reply is read and kept, and the third answer must stay unused. Were it
        // fetched, the last call would find no scenarios and the count would be 3.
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
        // The caller passes no count, so the 15 in the query comes from the service.
        QCOMPARE(world_->net().requests.last().url.query(), QStringLiteral("count=15"));
    }

private:
    std::unique_ptr<StudyWorld> world_;
};

REGISTER_TEST(MockHomeTest);
#include "mock_home_test.moc"
