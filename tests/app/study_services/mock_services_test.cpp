/*
 * Checks three services: mock schedules with their leaderboards, exam series lists, and rank
 * predictions. Some tests feed JSON straight to the fromJson readers to fix what odd or missing
 * values become; the others script replies, await service calls and look at the results, the
 * requests and how many there were. Sign-in differs by service: schedule calls need a token,
 * prediction calls go out without one. Reuse differs too: a series bundle ages out, while
 * prediction parts are kept one by one, so a later call asks just for what is lacking.
 */
#include <QLoggingCategory>
#include <QTest>
#include <algorithm>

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
// The transport script is matched by path, so the scheme and host of the root are dropped and any
// path it has of its own stays in front.
QString predictionPath(const char* path) { return QUrl(ServiceRoots::predictionRoot()).path() + QLatin1String(path); }
}  // namespace

class MockServicesTest : public QObject {
    Q_OBJECT
private slots:
    void init() { world_ = std::make_unique<StudyWorld>(); }
    void cleanup() { world_.reset(); }

    void scheduleIsReadTolerantly() {
        // Wrongly typed parts fall back on their own and leave the rest readable: the id 7 becomes
        // text, the exam number "12" becomes 12, a count of 12.5 becomes 0, and stats given as
        // text leave the submissions at 0.
        const auto s = MockScheduleData::fromJson(Json::parse(R"({"_id":7,"exam_number":"12","can_attempt":{"ok":true},
            "registration":{"registration_count":12.5},"stats":"x","result_visibility":{"rank":true},"exam_meta":"x",
            "attempt":{"go_live_at":"2026-05-01T09:00:00Z"}})"));
        QCOMPARE(s.id, QStringLiteral("7"));
        QCOMPARE(s.examNumber, std::optional<qint64>(12));
        // can_attempt may be an object with ok as well as a plain boolean; the second document
        // below uses the boolean form with a reason.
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
        // 7.0 is a whole value but a real in JSON, and no exam number is read from it, although
        // the text "12" was accepted above.
        QVERIFY(!gated.examNumber);
        QCOMPARE(gated.stats.topScore, 81.5);
        const auto board = MockLeaderboardData::fromJson(Json::parse(R"({"top":[{"rank":1},3,{"rank":"2"}],"my_rank":"4"})"));
        // The 3 is left out of the list, so index 1 is the entry with rank "2", the third in the
        // source.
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
        // A list at top level has no schedules member, so nothing is listed. The registration
        // still counts as done: the status is 200 and the body does not say success false, as the
        // refused row does.
        QTest::newRow("top-level list") << Answer::json(200, R"([{"_id":"s1"}])") << 0 << true;
        QTest::newRow("offline") << Answer::fail(Fault::Connection) << 0 << false;
    }
    void scheduleCalls() {
        QFETCH(Answer, answer);
        QFETCH(int, listed);
        QFETCH(bool, registered);
        // The same answer serves the GET and the POST, so one row states how both calls judge it.
        world_->net().on("GET", StudyWorld::path("/mock/schedule"), answer);
        world_->net().on("POST", StudyWorld::path("/mock/schedule/s 1/register"), answer);
        MockScheduleService service;
        QCOMPARE(awaitTask(service.list(20)).size(), listed);
        QCOMPARE(world_->net().requests.last().url.query(), QStringLiteral("limit=20"));
        QCOMPARE(awaitTask(service.registerFor("s 1")), registered);
        QCOMPARE(world_->net().requests.last().body, QByteArray("{}"));
        // The space in the id must leave as %20; the fully encoded path is compared because a
        // decoded one would hide the difference.
        QVERIFY(world_->net().requests.last().url.path(QUrl::FullyEncoded).endsWith("/mock/schedule/s%201/register"));
    }

    // Each member of what the student may see yet answers to either of its two keys.
    void resultVisibilityKeys_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("member");  // 0 score, 1 rank, 2 solutions, 3 discussions
        QTest::newRow("score_visible") << "score_visible" << 0;
        QTest::newRow("score") << "score" << 0;
        QTest::newRow("rank_declared") << "rank_declared" << 1;
        QTest::newRow("rank") << "rank" << 1;
        QTest::newRow("solutions_released") << "solutions_released" << 2;
        QTest::newRow("solutions") << "solutions" << 2;
        QTest::newRow("discussions_opened") << "discussions_opened" << 3;
        QTest::newRow("discussions") << "discussions" << 3;
    }
    void resultVisibilityKeys() {
        QFETCH(QString, key);
        QFETCH(int, member);
        const auto members = [](const MockResultVisibility& v) {
            // The order here must match the numbers of the member column, since expected[member]
            // is set by index. Comparing all four also shows that a key does not switch on a
            // neighbour.
            return QList<bool>{v.scoreVisible, v.rankDeclared, v.solutionsReleased, v.discussionsOpened};
        };
        QList<bool> expected{false, false, false, false};
        expected[member] = true;
        QCOMPARE(members(MockResultVisibility::fromJson(Json{{key.toStdString(), true}})), expected);
        // Only the JSON boolean counts.
        QCOMPARE(members(MockResultVisibility::fromJson(Json{{key.toStdString(), "true"}})), (QList<bool>{false, false, false, false}));
    }

    // The tolerant readings at their edges: reals from text, dates with and without a zone,
    // release flags, the student's own rank.
    void scheduleValuesAtTheirEdges() {
        const auto s = MockScheduleData::fromJson(Json::parse(R"({"stats":{"top_score":"about 80","total_submissions":"31"},
            "attempt":{"go_live_at":"2026-05-01T09:00:00","window_close_at":"2026-05-01T12:00:00+05:30"},
            "results":{"rank_declared":true,"solutions_released":"true","discussions_open_at":"soon"},
            "my_result":{"score":"41.25","time":95},"exam_meta":{"question_count":12.0,"exam_name":"Grand Test 3"}})"));
        // Text is converted as a whole or not at all: "about 80" gives 0.0, not 80, while "31" is
        // read as 31.
        QCOMPARE(s.stats.topScore, 0.0);
        QCOMPARE(s.stats.totalSubmissions, qint64(31));
        // A time without a zone is taken as local and keeps 09:00. One with an offset is turned
        // into UTC: 12:00 at +05:30 is 06:30.
        QCOMPARE(s.attempt.goLiveAt->timeSpec(), Qt::LocalTime);
        QCOMPARE(s.attempt.goLiveAt->time(), QTime(9, 0));
        QCOMPARE(s.attempt.windowCloseAt->timeSpec(), Qt::UTC);
        QCOMPARE(s.attempt.windowCloseAt->time(), QTime(6, 30));
        QVERIFY(s.results.rankDeclared);
        QVERIFY(!s.results.solutionsReleased);
        QVERIFY(!s.results.discussionsOpenAt);
        QCOMPARE(s.myResult->score, 41.25);
        QCOMPARE(s.myResult->time, QStringLiteral("95"));
        QCOMPARE(s.examMeta->questionCount, qint64(0));
        QCOMPARE(s.examMeta->examName, QStringLiteral("Grand Test 3"));
        QVERIFY(!s.canAttempt);
        QVERIFY(!s.isRegistered);
        // An object in place of the top list leaves the board without entries, and a boolean is
        // not taken for a number, so avg_score becomes 0.0.
        const auto board = MockLeaderboardData::fromJson(Json::parse(R"({"top":{},"top_score":"72.5","avg_score":true})"));
        QVERIFY(board.top.isEmpty());
        QVERIFY(!board.myRank);
        QCOMPARE(board.topScore, 72.5);
        QCOMPARE(board.avgScore, 0.0);
        QVERIFY(!board.rankDeclared);
    }

    void leaderboardCalls_data() {
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<bool>("board");
        QTest::newRow("ok") << Answer::json(200, R"({"top":[{"rank":1,"score":180}],"rank_declared":true,"my_rank":1})") << true;
        QTest::newRow("empty object") << Answer::json(200, "{}") << true;
        QTest::newRow("not found") << Answer::json(404, R"({"top":[]})") << false;
        QTest::newRow("top-level list") << Answer::json(200, R"([{"rank":1}])") << false;
        QTest::newRow("not JSON") << Answer::json(200, "<html>") << false;
        QTest::newRow("slower than 12 s") << Answer::json(200, "{}").after(12'001) << false;
        QTest::newRow("offline") << Answer::fail(Fault::Connection) << false;
    }
    void leaderboardCalls() {
        QFETCH(Answer, answer);
        QFETCH(bool, board);
        world_->net().on("GET", StudyWorld::path("/mock/schedule/s 1/leaderboard"), answer);
        MockScheduleService service;
        QCOMPARE(awaitTask(service.leaderboard("s 1")).has_value(), board);
        // This refers into the recorded list, so it must not be used after another request, which
        // could move the elements.
        const HttpRequest& sent = world_->net().requests.last();
        QVERIFY(sent.url.path(QUrl::FullyEncoded).endsWith("/mock/schedule/s%201/leaderboard"));
        QVERIFY(sent.headers.value("Authorization") == "tok-1");
    }

    // Signed out, no schedule call goes out.
    void scheduleCallsNeedASignIn() {
        // The fallback would answer a stray request with one schedule, so a call that slipped
        // through would show in the list as well as in the request record.
        world_->net().setFallback(Answer::json(200, R"({"schedules":[{}]})"));
        world_->signOut();
        MockScheduleService service;
        QVERIFY(awaitTask(service.list(100)).isEmpty());
        QVERIFY(!awaitTask(service.registerFor("s1")));
        QVERIFY(!awaitTask(service.leaderboard("s1")));
        QVERIFY(world_->net().requests.isEmpty());
    }

    void seriesBundle_data() {
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<bool>("result");
        QTest::newRow("bare success") << Answer::json(200, R"({"success":true})") << true;
        QTest::newRow("success as text") << Answer::json(200, R"({"success":"true"})") << false;
        // tests may be missing, as in the first row, but an object in its place loses the whole
        // bundle.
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
        // Registering the path again replaces the first script: one good bundle, then the row's
        // own answer for the refetch at 90 s.
        world_->net().on("GET", path,
                         {Answer::json(200, R"({"success":true,"series":{"name":"Grand","books":["A",null]}})"), answer});
        // The true asks past a fresh bundle. The bare success row needs it, since the first fetch
        // there has already stored one.
        const auto good = awaitTask(service.fetch("c1", true));
        QCOMPARE(good->series.books, (QStringList{"A", "null"}));
        const int sent = world_->net().count("GET", path);
        QCOMPARE(awaitTask(service.fetch("c1"))->series.name, QStringLiteral("Grand"));
        QCOMPARE(world_->net().count("GET", path), sent);
        world_->clock().advance(90'000);
        const auto refetched = awaitTask(service.fetch("c1"));
        QCOMPARE(world_->net().count("GET", path), sent + 1);
        QCOMPARE(refetched.has_value(), result);
        // An empty name shows that the bundle was replaced as a whole: the bare success has no
        // series, and Grand is not carried over.
        if (result) QCOMPARE(refetched->series.name, QString());
        // 89 s after the last good fetch the bundle is still fresh.
        if (result) {
            // The age counts from the refetch, not from the earlier good bundle, which would be
            // 179 s old by now.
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
        // A difference of 0 is a value and stays apart from a missing one, so the optional holds
        // 0.
        QCOMPARE(b.tests[0].rankDeltaFromPrev, std::optional<qint64>(0));
        QCOMPARE(b.tests[0].readiness->weakTopics[0].severity, QStringLiteral("yellow"));
        QCOMPARE(b.crossTopic[0].trend, QStringLiteral("stagnant"));
        QCOMPARE(series_list::seriesInt(Json("n/a")), qint64(0));
    }

    // A part the service does not answer is left out of the bundle (and asked again next time);
    // a part with a wrongly typed value fails the whole bundle once all four have finished,
    // while the three parts that were read stay kept.
    void bundleParts_data() {
        QTest::addColumn<Answer>("density");
        QTest::addColumn<bool>("fails");
        QTest::addColumn<QString>("logLine");  // empty: none
        QTest::newRow("unavailable") << Answer::json(503, "{}") << false << "RankPredictionService /competition_density -> 503";
        // A 200 reply that parses but is no object leaves the part out silently, while the rows
        // before and after it leave a log line.
        QTest::newRow("not an object") << Answer::json(200, "[1]") << false << "";
        QTest::newRow("not JSON") << Answer::json(200, "<html>") << false << "RankPredictionService /competition_density failed: ";
        QTest::newRow("wrong type") << Answer::json(200, R"({"students_per_mark":"12"})") << true << "";
    }
    void bundleParts() {
        QFETCH(Answer, density);
        QFETCH(bool, fails);
        QFETCH(QString, logLine);
        world_->signOut();  // the service takes no sign-in
        world_->net().on("POST", predictionPath("/zone_classifier"), Answer::json(200, R"({"zone_trend":[2023,"SAFE"]})"));
        // The reference year is 2025 but the benchmarks cover 2024 alone, so the gap is read as
        // 0.0 below and the 9 is not borrowed.
        world_->net().on("POST", predictionPath("/topper_benchmark"),
                         Answer::json(200, R"({"reference_year":2025,"benchmarks":{"2024":{"gap_from_topper":9}}})"));
        world_->net().on("POST", predictionPath("/competition_density"), density);
        world_->net().on("POST", predictionPath("/improvement_planner"), Answer::json(200, R"({"predicted_rank":"1200"})"));
        RankPredictionService service;
        // A score of 0 is refused before a request is made; this has to be checked while the
        // request record is still empty.
        QVERIFY(awaitTask(service.bundle(0)).isEmpty());
        QVERIFY(world_->net().requests.isEmpty());

        QLoggingCategory::setFilterRules(QStringLiteral("pelskora.mock.debug=true"));
        // A Qt message handler is a plain function pointer, so its lambda cannot capture and the
        // lines must be static. Being static they outlive a data row, which is why they are
        // cleared.
        static QStringList lines;
        lines.clear();
        const QtMessageHandler previous =
            qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& message) { lines << message; });
        std::optional<RankInsightsBundle> b;
        bool threw = false;
        // Catching here lets the handler and the filter rules be put back before the next check: a
        // failing QCOMPARE returns from the test at once and would leave them in place for later
        // tests.
        try {
            b = awaitTask(service.bundle(412));
        } catch (const json_kit::ModelReadError&) {
            threw = true;
        }
        qInstallMessageHandler(previous);
        QLoggingCategory::setFilterRules(QString());
        QCOMPARE(threw, fails);
        // Four requests in the wrong type row as well: the failure of one part does not keep the
        // others from being sent.
        QCOMPARE(world_->net().requests.size(), 4);
        const auto logged = [](const QString& start) {
            return std::any_of(lines.begin(), lines.end(), [&](const QString& l) { return l.startsWith(start); });
        };
        if (logLine.isEmpty()) QVERIFY2(!logged(QStringLiteral("RankPredictionService ")), qPrintable(lines.join('\n')));
        else QVERIFY2(logged(logLine), qPrintable(lines.join('\n')));
        for (const HttpRequest& sent : world_->net().requests) {
            QVERIFY(!sent.headers.contains("Authorization"));
            const Json body = json_kit::parse(sent.body);
            // The planner is sent the score as current_score, the other three as score.
            QVERIFY(body == (sent.url.path().endsWith("/improvement_planner") ? Json{{"current_score", 412}} : Json{{"score", 412}}));
        }
        if (b) {
            QCOMPARE(b->zone->currentZone, QStringLiteral("\u2014"));
            QCOMPARE(b->zone->zoneTrend, (QStringList{"2023", "SAFE"}));
            QCOMPARE(b->topper->gapFromTopper.value, 0.0);
            QVERIFY(!b->density);
            QCOMPARE(b->plan->predictedRank, QStringLiteral("1200"));
        }
        // Only the part that was not kept is asked again.
        world_->net().on("POST", predictionPath("/competition_density"), Answer::json(200, R"({"students_per_mark":12})"));
        const RankInsightsBundle again = awaitTask(service.bundle(412));
        // Four before plus one: zone, topper and plan come from what was kept, even where the
        // first call threw.
        QCOMPARE(world_->net().requests.size(), 5);
        QCOMPARE(world_->net().requests.last().url.path(), predictionPath("/competition_density"));
        QCOMPARE(again.density->studentsPerMark, 12.0);
        QVERIFY(again.zone && again.topper && again.plan);
    }

    void mockAnalysisIsKeptPerCounts() {
        world_->net().on("POST", predictionPath("/mock_analysis"), Answer::json(200, R"({"attempted":90,"what_if_scenarios":[]})"));
        RankPredictionService service;
        QVERIFY(!awaitTask(service.mockAnalysis(0, 0)));
        QVERIFY(!awaitTask(service.mockAnalysis(5, -1)));
        QCOMPARE(awaitTask(service.mockAnalysis(90, 61))->attempted, qint64(90));
        awaitTask(service.mockAnalysis(90, 61));
        // One request in all: the two refused pairs sent none, and the repeat of 90 and 61 was
        // answered from the kept analysis.
        QCOMPARE(world_->net().requests.size(), 1);
        // Both sides are parsed, so key order and spacing do not matter. The caller gives two
        // counts and the service adds the total of 150.
        QVERIFY(json_kit::parse(world_->net().requests.last().body) ==
                Json::parse(R"({"attempted":90,"correct":61,"total_questions":150})"));
    }

private:
    std::unique_ptr<StudyWorld> world_;
};

REGISTER_TEST(MockServicesTest);
#include "mock_services_test.moc"
