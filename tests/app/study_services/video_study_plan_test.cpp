/*
 * Exercises VideoStudyPlanService on a fake network and a clock the tests can move: the home
 * bundle kept in memory, the day's plan mirrored in Preferences, progress reports, and the readers
 * of the replies. The two stores behave differently: the bundle expires and a completed progress
 * report can clear it, while the mirrored plan has no age and answers whenever a new plan cannot
 * be had. Several tests script a route again halfway, so each call is judged against the latest
 * reply and the state the earlier calls left. The table tests cover failure log lines and strict
 * type checks.
 */
#include <QTest>

#include "app/services/enrichment/video_study_plan_service.h"
#include "app/services/storage/preferences.h"
#include "tests/app/storage_services/log_capture.h"
#include "tests/app/study_services/study_world.h"
#include "tests/support/test_registry.h"

using namespace study_testing;
using testing_support::awaitTask;
using Answer = testing_support::FakeTransport::Answer;
using Fault = testing_support::FakeTransport::Fault;

namespace {
// Short paths without the server's prefix: sent() takes them as they are, while scripting a reply
// needs them wrapped in StudyWorld::path().
const QString kVideoPlanBundle = QStringLiteral("/video/home-bundle");
const QString kVideoPlanToday = QStringLiteral("/video/study-plan/today");

// Three entries, of which two are readable: 20 and 25 minutes, 45 in all. The bare "x" is there to
// be skipped, and the padded id shows the trimming.
Json videoPlanJson(const char* summary) {
    return {{"summary", summary}, {"items", {{{"title", "A"}, {"est_minutes", 20}, {"contentId", "  c1 "}}, {{"est_minutes", 25}}, "x"}}};
}

// Looks past the service into Preferences, under the service's own key. A missing entry gives an
// empty text.
QString videoPlanStored() {
    return Preferences::instance().getString(QString::fromLatin1(VideoStudyPlanService::kPlanPrefsKey)).value_or(QString());
}
}  // namespace

// The video home's planning client: the 90-second bundle memory and what clears it, the
// mirrored plan of the day, and the strict readers.
class VideoStudyPlanTest : public QObject {
    Q_OBJECT
    std::unique_ptr<StudyWorld> world_;

private slots:
    // Gives every test and every data row its own world. The mirror test counts on this, since it
    // starts from a store without a plan.
    void init() { world_ = std::make_unique<StudyWorld>(); }
    void cleanup() { world_.reset(); }

    void bundleKeptNinetySeconds() {
        world_->net().on("GET", StudyWorld::path(kVideoPlanBundle), StudyWorld::ok({{"plan", videoPlanJson("p")}}));
        VideoStudyPlanService service;
        QVERIFY(awaitTask(service.homeBundle()));
        // 30 s after the first fetch, well inside the lifetime, so the next call must be served
        // from memory and the request count stays at 1.
        world_->clock().advance(30'000);
        QCOMPARE(awaitTask(service.homeBundle())->plan->summary, QStringLiteral("p"));
        QCOMPARE(world_->sent("GET", kVideoPlanBundle), 1);
        world_->clock().advance(60'000);  // exactly 90 s: asked again
        QVERIFY(awaitTask(service.homeBundle()));
        // The limit itself is already too old: 30 s plus 60 s is exactly 90 s, and the bundle is
        // fetched again.
        QCOMPARE(world_->sent("GET", kVideoPlanBundle), 2);

        // A failed refresh leaves the stale bundle unserved.
        world_->net().on("GET", StudyWorld::path(kVideoPlanBundle), Answer::json(500, "{}"));
        // Measured from the second fetch, so the remembered bundle has expired. The failure is not
        // remembered either: both calls below ask again, which takes the count from 2 to 4.
        world_->clock().advance(91'000);
        QVERIFY(!awaitTask(service.homeBundle()));
        QVERIFY(!awaitTask(service.homeBundle()));
        QCOMPARE(world_->sent("GET", kVideoPlanBundle), 4);
    }

    // For a completed video any reply from the server drops the bundle, even a refusal. Without a
    // reply, or while the video is still being watched, the bundle stays.
    void progressAndTheBundle_data() {
        QTest::addColumn<bool>("completed");
        QTest::addColumn<Answer>("reply");
        QTest::addColumn<bool>("bundleAskedAgain");
        // A status of 500 is still an answer, so the bundle is asked for again just as after an
        // accepted report.
        QTest::newRow("completed, refused reply") << true << Answer::json(500, "{}") << true;
        QTest::newRow("completed, accepted") << true << StudyWorld::ok(Json::object()) << true;
        // Here no answer arrived at all, so the remembered bundle keeps serving.
        QTest::newRow("completed, time-out") << true << Answer::fail(Fault::Hang) << false;
        QTest::newRow("completed, no connection") << true << Answer::fail(Fault::Connection) << false;
        QTest::newRow("still watching") << false << StudyWorld::ok(Json::object()) << false;
    }
    void progressAndTheBundle() {
        QFETCH(bool, completed);
        QFETCH(Answer, reply);
        QFETCH(bool, bundleAskedAgain);
        // An empty object is a valid bundle and is remembered like a full one.
        world_->net().on("GET", StudyWorld::path(kVideoPlanBundle), StudyWorld::ok(Json::object()));
        world_->net().on("POST", StudyWorld::path("/video/progress"), reply);
        VideoStudyPlanService service;
        // Fills the memory first. Without this call the later one would reach the network in every
        // row and prove nothing.
        QVERIFY(awaitTask(service.homeBundle()));
        awaitTask(service.upsertProgress("c1", 300, 600, completed));
        // Must be read before the next homeBundle call, which may add a request of its own and
        // would then be the last. The text comparison also fixes the key order.
        QCOMPARE(QString::fromUtf8(world_->net().requests.last().body),
                 QStringLiteral(R"({"content_id":"c1","position_seconds":300,"duration_seconds":600,"completed":)") +
                     (completed ? "true}" : "false}"));
        QVERIFY(awaitTask(service.homeBundle()));
        // One request is the call that filled the memory; a second one means the progress report
        // cleared it.
        QCOMPARE(world_->sent("GET", kVideoPlanBundle), bundleAskedAgain ? 2 : 1);
    }

    // Each call breaks one condition only: first an empty id while signed in, then a good id while
    // signed out. Both are dropped without a request.
    void progressNeedsAnIdAndASignIn() {
        VideoStudyPlanService service;
        awaitTask(service.upsertProgress(QString(), 1, 2, true));
        world_->signOut();
        awaitTask(service.upsertProgress("c1", 1, 2, true));
        QCOMPARE(world_->net().requests.size(), 0);
    }

    void planOfTheDayMirror() {
        VideoStudyPlanService service;
        // With no connection and no mirror there is nothing to fall back on. This must run first,
        // before a successful call stores a plan.
        world_->net().on("GET", StudyWorld::path(kVideoPlanToday), Answer::fail(Fault::Connection));
        QVERIFY(!awaitTask(service.today()));  // nothing stored yet

        world_->net().on("GET", StudyWorld::path(kVideoPlanToday), StudyWorld::ok({{"plan", videoPlanJson("fresh")}}));
        const auto fresh = awaitTask(service.today());
        // 20 + 25 minutes; the unreadable third entry adds nothing.
        QCOMPARE(fresh->totalEstMinutes(), qint64(45));
        // Shows that the fetched plan was written to Preferences, which the rest of this test
        // lives on.
        QVERIFY(videoPlanStored().contains("fresh"));

        // The server answers properly but has no plan, and the stored one is returned in its
        // place.
        world_->net().on("GET", StudyWorld::path(kVideoPlanToday), StudyWorld::ok({{"plan", nullptr}}));
        // value_or lets a missing plan fail as an ordinary text mismatch instead of reading an
        // empty optional.
        QCOMPARE(awaitTask(service.today()).value_or(VideoStudyPlan()).summary, QStringLiteral("fresh"));
        // The same fallback for a lost connection, now with the clock moved three days on.
        world_->net().on("GET", StudyWorld::path(kVideoPlanToday), Answer::fail(Fault::Connection));
        world_->clock().advance(3LL * 24 * 3600 * 1000);  // the mirror carries no date
        QCOMPARE(awaitTask(service.today()).value_or(VideoStudyPlan()).summary, QStringLiteral("fresh"));
        // An unreadable plan does not replace the mirror.
        world_->net().on("GET", StudyWorld::path(kVideoPlanToday), StudyWorld::ok({{"plan", {{"items", "bad"}}}}));
        QCOMPARE(awaitTask(service.today()).value_or(VideoStudyPlan()).summary, QStringLiteral("fresh"));

        // Signed out the mirror still answers; sign-out clearing removes it.
        world_->signOut();
        QCOMPARE(awaitTask(service.today()).value_or(VideoStudyPlan()).summary, QStringLiteral("fresh"));
        // The final call finds neither a session nor a mirror, so it returns nothing.
        service.clearAll();
        QVERIFY(!awaitTask(service.today()));
    }

    void readerDefaults() {
        const VideoStudyPlan plan = VideoStudyPlan::fromJson(videoPlanJson("s"));
        // The "x" entry is gone, and the entry holding nothing but minutes still counts as an
        // item.
        QCOMPARE(plan.items.size(), 2);
        QCOMPARE(plan.source, QStringLiteral("unknown"));
        QCOMPARE(plan.items[0].kind, QStringLiteral("start"));
        // The spaces around the id in "  c1 " are trimmed away while reading.
        QCOMPARE(plan.items[0].contentId, std::optional<QString>(QStringLiteral("c1")));
        QCOMPARE(plan.items[1].estMinutes, qint64(25));
        // No items means 0 minutes, while one item without an estimate counts as 30, as the next
        // line shows.
        QCOMPARE(VideoStudyPlan::fromJson(Json::object()).totalEstMinutes(), qint64(0));
        QCOMPARE(VideoStudyPlan::fromJson(Json{{"items", {Json::object()}}}).totalEstMinutes(), qint64(30));
        QCOMPARE(VideoRecommendation::fromJson(Json::object()).source, QStringLiteral("heuristic"));
        QCOMPARE(VideoReviewDueItem::fromJson(Json::object()).urgency, QStringLiteral("low"));
        // A section that is present but has an empty list still counts as present, whereas
        // sections left out stay unset. A null "cached" flag does not spoil the bundle.
        const VideoHomeBundle bundle = VideoHomeBundle::fromJson(Json{{"reviewDue", {{"items", Json::array()}}}, {"cached", nullptr}});
        QVERIFY(bundle.reviewDue && !bundle.mcqCorrelation && !bundle.plan);
    }

    // Each operation's failure line names it; a refusal by status is silent.
    void failureLines_data() {
        QTest::addColumn<QString>("op");
        QTest::addColumn<QString>("path");
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<QString>("line");
        // An empty last column means that no log line may appear. Otherwise the text is the
        // required start of the one line, up to the error detail, which is left open.
        QTest::newRow("progress time-out") << "upsertProgress" << "/video/progress" << Answer::fail(Fault::Hang)
                                           << "VideoStudyPlanService.upsertProgress failed: ";
        QTest::newRow("progress refused") << "upsertProgress" << "/video/progress" << Answer::json(500, "{}") << "";
        // The status is 200, so this fails while the body is being read, and that is logged. The
        // 404 in the next row ends quietly.
        QTest::newRow("bundle not json") << "homeBundle" << "/video/home-bundle" << Answer::json(200, "<html>") << "VideoStudyPlanService.homeBundle failed: ";
        QTest::newRow("bundle 404") << "homeBundle" << "/video/home-bundle" << Answer::json(404, "{}") << "";
        QTest::newRow("today not json") << "today" << "/video/study-plan/today" << Answer::json(200, "x") << "VideoStudyPlanService.today failed: ";
        // A null plan is a regular answer. The result is empty only because this fresh world has
        // no mirrored plan.
        QTest::newRow("today null plan") << "today" << "/video/study-plan/today" << Answer::json(200, R"({"plan":null})") << "";
        QTest::newRow("review unreadable") << "reviewDue" << "/video/review-due" << Answer::json(200, R"({"items":[{"ageDays":"3"}]})")
                                           << "VideoStudyPlanService.reviewDue failed: ";
        QTest::newRow("recommendations not json") << "recommendations" << "/video/recommendations" << Answer::json(200, "[")
                                                  << "VideoStudyPlanService.recommendations failed: ";
        QTest::newRow("correlation not an object") << "mcqCorrelation" << "/video/mcq-correlation" << Answer::json(200, "[1]")
                                                   << "VideoStudyPlanService.mcqCorrelation failed: ";
    }
    // Runs one operation per row against one scripted reply. The operation names must match the
    // branches below, since a name without a branch sends nothing and fails the request count.
    void failureLines() {
        QFETCH(QString, op);
        QFETCH(QString, path);
        QFETCH(Answer, answer);
        QFETCH(QString, line);
        world_->net().on(op == "upsertProgress" ? "POST" : "GET", StudyWorld::path(path), answer);
        VideoStudyPlanService service;
        // Set up before the call so that its log lines are caught, and limited to lines of this
        // service.
        storage_services_testing::LogCapture log(QStringLiteral("VideoStudyPlanService."));
        // No result is checked for this one; its request and the log are all there is to judge it
        // by.
        if (op == "upsertProgress") awaitTask(service.upsertProgress(QStringLiteral("c1"), 30, 600, true));
        if (op == "homeBundle") QVERIFY(!awaitTask(service.homeBundle()));
        if (op == "today") QVERIFY(!awaitTask(service.today()));
        if (op == "reviewDue") QVERIFY(!awaitTask(service.reviewDue()));
        if (op == "recommendations") QVERIFY(!awaitTask(service.recommendations()));
        if (op == "mcqCorrelation") QVERIFY(!awaitTask(service.mcqCorrelation()));
        // Exactly one request in every row: neither a time-out nor a refusal leads to a second
        // try.
        QCOMPARE(world_->net().requests.size(), 1);
        if (line.isEmpty()) {
            QVERIFY2(log.lines().isEmpty(), qPrintable(log.lines().join('\n')));
        } else {
            QCOMPARE(log.lines().size(), 1);
            QVERIFY2(log.lines().first().startsWith(line), qPrintable(log.lines().first()));
        }
    }

    // Numbers and flags must arrive as such: text in their place makes the whole reply unreadable,
    // even where the text looks like a number.
    void strictLists_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("read");
        QTest::newRow("review age as text") << "/video/review-due" << QByteArray(R"({"items":[{"ageDays":"3"}]})") << false;
        // Passes although 3.9 is not whole and the second element is no object: a stray element is
        // tolerated, a wrongly typed field is not.
        QTest::newRow("review list") << "/video/review-due" << QByteArray(R"({"items":[{"ageDays":3.9}, 1]})") << true;
        // The fault sits in one section, yet the whole bundle is refused.
        QTest::newRow("bundle with a bad review") << "/video/home-bundle" << QByteArray(R"({"reviewDue":{"items":[{"ageDays":"3"}]}})")
                                                  << false;
        QTest::newRow("bundle session number as text")
            << "/video/home-bundle" << QByteArray(R"({"studySession":{"items":[{"duration_seconds":"60"}]}})") << false;
        QTest::newRow("correlation") << "/video/mcq-correlation" << QByteArray(R"({"delta":0.12,"has_data":true})") << true;
        QTest::newRow("correlation flag as text") << "/video/mcq-correlation" << QByteArray(R"({"has_data":"yes"})") << false;
        QTest::newRow("recommendations") << "/video/recommendations" << QByteArray(R"({"items":[{"title":"T"}]})") << true;
    }
    void strictLists() {
        QFETCH(QString, path);
        QFETCH(QByteArray, body);
        QFETCH(bool, read);
        world_->net().on("GET", StudyWorld::path(path), Answer::json(200, body));
        VideoStudyPlanService service;
        bool got = false;
        // The last branch takes every path not named before it, so a row for a new path needs a
        // branch of its own or it would call recommendations().
        if (path == "/video/review-due") got = awaitTask(service.reviewDue()).has_value();
        else if (path == "/video/home-bundle") got = awaitTask(service.homeBundle()).has_value();
        else if (path == "/video/mcq-correlation") got = awaitTask(service.mcqCorrelation()).has_value();
        else got = awaitTask(service.recommendations()).has_value();
        // Only whether something was read is compared here; values and defaults are the business
        // of readerDefaults.
        QCOMPARE(got, read);
    }
};

REGISTER_TEST(VideoStudyPlanTest);
#include "video_study_plan_test.moc"
