#include <QTest>

#include "app/helpers/service_roots.h"
#include "app/services/mock/exam_series_list_service.h"
#include "app/services/mock/mock_schedule_service.h"
#include "app/services/mock/rank_prediction_service.h"
#include "tests/app/study_services/study_world.h"
#include "tests/support/test_registry.h"

using namespace study_testing;
using testing_support::awaitTask;
using Answer = testing_support::FakeTransport::Answer;
using Fault = testing_support::FakeTransport::Fault;

namespace {
QString predictionPath(const char* path) { return QUrl(ServiceRoots::predictionRoot()).path() + QLatin1String(path); }
}  // namespace

class MockServicesTest : public QObject {
    Q_OBJECT
private slots:
    void init() { world_ = std::make_unique<StudyWorld>(); }
    void cleanup() { world_.reset(); }

    void scheduleIsReadTolerantly() {
        const auto s = MockScheduleData::fromJson(Json::parse(R"({"_id":7,"exam_number":"12","can_attempt":{"ok":true},
            "registration":{"registration_count":12.5},"stats":"x","result_visibility":{"rank":true},"exam_meta":"x",
            "attempt":{"go_live_at":"2026-05-01T09:00:00Z"}})"));
        QCOMPARE(s.id, QStringLiteral("7"));
        QCOMPARE(s.examNumber, std::optional<qint64>(12));
        QVERIFY(s.canAttempt);
        QVERIFY(s.gateReason.isEmpty());
        QCOMPARE(s.registration.registrationCount, qint64(0));
        QCOMPARE(s.stats.totalSubmissions, qint64(0));
        QVERIFY(s.resultVisibility.rankDeclared);
        QVERIFY(!s.examMeta);
        QCOMPARE(s.visibility.status, QStringLiteral("draft"));
        QCOMPARE(s.attempt.goLiveAt->timeSpec(), Qt::UTC);
        QVERIFY(!s.attempt.windowCloseAt);
        const auto gated = MockScheduleData::fromJson(Json::parse(R"({"can_attempt":false,"gate_reason":"late_entry","exam_number":7.0,
            "stats":{"top_score":"81.5"}})"));
        QVERIFY(!gated.canAttempt);
        QCOMPARE(gated.gateReason, QStringLiteral("late_entry"));
        QVERIFY(!gated.examNumber);
        QCOMPARE(gated.stats.topScore, 81.5);
        const auto board = MockLeaderboardData::fromJson(Json::parse(R"({"top":[{"rank":1},3,{"rank":"2"}],"my_rank":"4"})"));
        QCOMPARE(board.top.size(), 2);
        QCOMPARE(board.top[1].rank, qint64(2));
        QCOMPARE(board.myRank, std::optional<qint64>(4));
    }

    void scheduleCalls_data() {
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<int>("listed");
        QTest::addColumn<bool>("registered");
        QTest::newRow("ok") << Answer::json(200, R"({"success":true,"schedules":[{"_id":"s1"},2]})") << 1 << true;
        QTest::newRow("refused with 200") << Answer::json(200, R"({"success":false})") << 0 << false;
        QTest::newRow("conflict") << Answer::json(409, R"({"schedules":[{}]})") << 0 << false;
        QTest::newRow("top-level list") << Answer::json(200, R"([{"_id":"s1"}])") << 0 << true;
        QTest::newRow("offline") << Answer::fail(Fault::Connection) << 0 << false;
    }
    void scheduleCalls() {
        QFETCH(Answer, answer);
        QFETCH(int, listed);
        QFETCH(bool, registered);
        world_->net().on("GET", StudyWorld::path("/mock/schedule"), answer);
        world_->net().on("POST", StudyWorld::path("/mock/schedule/s 1/register"), answer);
        MockScheduleService service;
        QCOMPARE(awaitTask(service.list(20)).size(), listed);
        QCOMPARE(world_->net().requests.last().url.query(), QStringLiteral("limit=20"));
        QCOMPARE(awaitTask(service.registerFor("s 1")), registered);
        QCOMPARE(world_->net().requests.last().body, QByteArray("{}"));
        QVERIFY(world_->net().requests.last().url.path(QUrl::FullyEncoded).endsWith("/mock/schedule/s%201/register"));
    }

    void seriesBundle_data() {
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<bool>("result");
        QTest::newRow("bare success") << Answer::json(200, R"({"success":true})") << true;
        QTest::newRow("success as text") << Answer::json(200, R"({"success":"true"})") << false;
        QTest::newRow("tests not a list") << Answer::json(200, R"({"success":true,"tests":{}})") << false;
        QTest::newRow("server error") << Answer::json(500, R"({"success":true})") << false;
    }
    // A failure gives nothing, also after a good bundle was had (that one is not handed out once
    // stale); a good one is reused for 90 s and refetched at 90 s.
    void seriesBundle() {
        QFETCH(Answer, answer);
        QFETCH(bool, result);
        const QString path = StudyWorld::path("/exam-series/c1/list-bundle");
        world_->net().on("GET", path, answer);
        ExamSeriesListService service;
        QCOMPARE(awaitTask(service.fetch("c1")).has_value(), result);
        world_->net().on("GET", path,
                         {Answer::json(200, R"({"success":true,"series":{"name":"Grand","books":["A",null]}})"), answer});
        const auto good = awaitTask(service.fetch("c1", true));
        QCOMPARE(good->series.books, (QStringList{"A", "null"}));
        const int sent = world_->net().count("GET", path);
        QCOMPARE(awaitTask(service.fetch("c1"))->series.name, QStringLiteral("Grand"));
        QCOMPARE(world_->net().count("GET", path), sent);
        world_->clock().advance(90'000);
        const auto refetched = awaitTask(service.fetch("c1"));
        QCOMPARE(world_->net().count("GET", path), sent + 1);
        QCOMPARE(refetched.has_value(), result);
        if (result) QCOMPARE(refetched->series.name, QString());
        // 89 s after the last good fetch the bundle is still fresh.
        if (result) {
            world_->clock().advance(89'000);
            QVERIFY(awaitTask(service.fetch("c1")).has_value());
            QCOMPARE(world_->net().count("GET", path), sent + 1);
        }
        QVERIFY(!awaitTask(service.fetch("")));
        // Dropped, the bundle is asked for again at once.
        world_->net().on("GET", path, Answer::json(200, R"({"success":true,"series":{"name":"Grand"}})"));
        QVERIFY(awaitTask(service.fetch("c1", true)).has_value());
        const int before = world_->net().count("GET", path);
        service.invalidate("c1");
        QVERIFY(awaitTask(service.fetch("c1")).has_value());
        QCOMPARE(world_->net().count("GET", path), before + 1);
    }

    void seriesValuesAreLenient() {
        const auto b = SeriesListBundle::fromJson(Json::parse(R"({"series":"x","overview":{"best_rank":"12","avg_score":"71.8"},
            "tests":[{"rank_delta_from_prev":0,"is_practice_mode":"true","readiness":{"weakTopics":[{}]}},"x",null],
            "crossTopic":[{}]})"));
        QVERIFY(b.series.name.isEmpty());
        QCOMPARE(b.overview->bestRank, qint64(12));
        QCOMPARE(b.overview->avgScore, qint64(71));
        QCOMPARE(b.tests.size(), 1);
        QCOMPARE(b.tests[0].status, QStringLiteral("not_attempted"));
        QVERIFY(!b.tests[0].isPracticeMode);
        QCOMPARE(b.tests[0].rankDeltaFromPrev, std::optional<qint64>(0));
        QCOMPARE(b.tests[0].readiness->weakTopics[0].severity, QStringLiteral("yellow"));
        QCOMPARE(b.crossTopic[0].trend, QStringLiteral("stagnant"));
        QCOMPARE(series_list::seriesInt(Json("n/a")), qint64(0));
    }

    // One part the service cannot answer, or answers with a wrongly typed value, is left out;
    // the others are kept, and only the missing part is asked again.
    void bundleKeepsGoodParts_data() {
        QTest::addColumn<Answer>("density");
        QTest::newRow("unavailable") << Answer::json(503, "{}");
        QTest::newRow("wrong type") << Answer::json(200, R"({"students_per_mark":"12"})");
        QTest::newRow("not an object") << Answer::json(200, "[1]");
    }
    void bundleKeepsGoodParts() {
        QFETCH(Answer, density);
        world_->signOut();  // the service takes no sign-in
        world_->net().on("POST", predictionPath("/zone_classifier"), Answer::json(200, R"({"zone_trend":[2023,"SAFE"]})"));
        world_->net().on("POST", predictionPath("/topper_benchmark"),
                         Answer::json(200, R"({"reference_year":2025,"benchmarks":{"2024":{"gap_from_topper":9}}})"));
        world_->net().on("POST", predictionPath("/competition_density"), density);
        world_->net().on("POST", predictionPath("/improvement_planner"), Answer::json(200, R"({"predicted_rank":"1200"})"));
        RankPredictionService service;
        QVERIFY(awaitTask(service.bundle(0)).isEmpty());
        QVERIFY(world_->net().requests.isEmpty());
        const RankInsightsBundle b = awaitTask(service.bundle(412));
        QCOMPARE(b.zone->currentZone, QStringLiteral("\u2014"));
        QCOMPARE(b.zone->zoneTrend, (QStringList{"2023", "SAFE"}));
        QCOMPARE(b.topper->gapFromTopper, 0.0);
        QVERIFY(!b.density);
        QCOMPARE(b.plan->predictedRank, QStringLiteral("1200"));
        QVERIFY(json_kit::parse(world_->net().requests.last().body) == Json::parse(R"({"current_score":412})"));
        QVERIFY(!world_->net().requests.last().headers.contains("Authorization"));
        awaitTask(service.bundle(412));
        QCOMPARE(world_->net().requests.size(), 5);
        QCOMPARE(world_->net().requests.last().url.path(), predictionPath("/competition_density"));
    }

    void mockAnalysisIsKeptPerCounts() {
        world_->net().on("POST", predictionPath("/mock_analysis"), Answer::json(200, R"({"attempted":90,"what_if_scenarios":[]})"));
        RankPredictionService service;
        QVERIFY(!awaitTask(service.mockAnalysis(0, 0)));
        QVERIFY(!awaitTask(service.mockAnalysis(5, -1)));
        QCOMPARE(awaitTask(service.mockAnalysis(90, 61))->attempted, qint64(90));
        awaitTask(service.mockAnalysis(90, 61));
        QCOMPARE(world_->net().requests.size(), 1);
        QVERIFY(json_kit::parse(world_->net().requests.last().body) ==
                Json::parse(R"({"attempted":90,"correct":61,"total_questions":150})"));
    }

private:
    std::unique_ptr<StudyWorld> world_;
};

REGISTER_TEST(MockServicesTest);
#include "mock_services_test.moc"
