/*
 * Drives the six AI look-ups of VideoEnrichmentService against a fake network and checks both what
 * goes out and what comes back. A StudyWorld built before each run holds the signed-in session and
 * the transport, which records every request. Tests that need a reply script it there first, then
 * await a look-up and compare its result, the recorded requests or the captured log lines. The
 * slots ending in _data feed rows to the slot of the same name, and run() turns an operation name
 * from such a row into a real call.
 */
#include <QTest>

#include "app/services/enrichment/video_enrichment_service.h"
#include "tests/app/study_services/study_world.h"
#include "tests/support/test_metatypes.h"
#include "tests/app/storage_services/log_capture.h"
#include "tests/support/test_registry.h"

using namespace study_testing;
using testing_support::awaitTask;
using Answer = testing_support::FakeTransport::Answer;
using Fault = testing_support::FakeTransport::Fault;

// The lecture AI look-ups: the input guards that send nothing, the request bodies and queries,
// the "ok" verdicts, and the lenient readers of their records.
class VideoAiLookupsTest : public QObject {
    Q_OBJECT
    std::unique_ptr<StudyWorld> world_;

private slots:
    // Qt calls this before every test function and again before every data row, so request counts
    // start at zero and a sign-out in one test cannot reach the next.
    void init() { world_ = std::make_unique<StudyWorld>(); }
    // The services are locals of the test functions, so they are already destroyed when the world
    // goes away here.
    void cleanup() { world_.reset(); }

    // The first five calls run signed in with blank or empty arguments, so only the argument check
    // can stop them. The single request count at the end covers all eight calls.
    void guardsSendNothing() {
        VideoEnrichmentService service;
        QVERIFY(awaitTask(service.searchTranscript("u", "   ")).isEmpty());
        QVERIFY(!awaitTask(service.explain(QString(), QString(), 10)));
        QVERIFY(awaitTask(service.findVideosForConcept(" ")).isEmpty());
        QVERIFY(!awaitTask(service.facultyPattern("")));
        QVERIFY(awaitTask(service.matchPrerequisites({})).isEmpty());
        // Has to come after the blank-argument calls: from here on the arguments are good, and the
        // missing session is the one reason left for an empty result.
        world_->signOut();
        QVERIFY(awaitTask(service.searchTranscript("u", "ecg")).isEmpty());
        QVERIFY(!awaitTask(service.studySessionToday()));
        QVERIFY(awaitTask(service.matchPrerequisites({"preload"})).isEmpty());
        QCOMPARE(world_->net().requests.size(), 0);
    }

    // No replies are scripted and the results are ignored: only the recorded requests matter. They
    // are compared by index, so the order of the calls above must match the order of the checks
    // below.
    void requestsSent() {
        VideoEnrichmentService service;
        awaitTask(service.searchTranscript(QString(), "st"));
        awaitTask(service.explain("c1", QString(), 75));
        awaitTask(service.findVideosForConcept("heart failure "));
        awaitTask(service.facultyPattern("Dr A&B"));
        awaitTask(service.matchPrerequisites({"preload", " afterload"}));
        const auto& r = world_->net().requests;
        QCOMPARE(r.size(), 5);
        // The body is compared as text, so key order counts: contentId comes first here,
        // contentUrl first in the explain body. A missing id or URL is sent as an empty string,
        // not left out.
        QCOMPARE(QString::fromUtf8(r[0].body), QStringLiteral(R"({"contentId":"","contentUrl":"","query":"st"})"));
        QCOMPARE(QString::fromUtf8(r[1].body), QStringLiteral(R"({"contentUrl":"","contentId":"c1","currentSeconds":75})"));
        // The trailing space survives as a plus sign: the blank check refuses " " but the text
        // itself goes out untrimmed.
        QCOMPARE(r[2].url.query(QUrl::FullyEncoded), QStringLiteral("q=heart+failure+"));
        // The ampersand must be escaped as %26, otherwise "B" would start a second query parameter
        // and the name would end at "Dr A".
        QCOMPARE(r[3].url.query(QUrl::FullyEncoded), QStringLiteral("faculty=Dr+A%26B"));
        // As with the concept query, the space in front of "afterload" is passed on as given.
        QCOMPARE(QString::fromUtf8(r[4].body), QStringLiteral(R"({"prereqs":["preload"," afterload"]})"));
        for (const HttpRequest& req : r) QCOMPARE(req.headers.value("Authorization"), QByteArray("tok-1"));
    }

    // Each lookup's method, path and time limit: a reply inside the limit is read, one past it
    // ends in the lookup's own failure line.
    void routesAndLimits_data() {
        QTest::addColumn<QString>("op");
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<qint64>("limitMs");
        // The operation name does double duty: run() picks the call by it, and the expected log
        // line is built from it.
        QTest::newRow("searchTranscript") << "searchTranscript" << QByteArray("POST") << "/video/transcript/search" << qint64(10'000);
        QTest::newRow("explain") << "explain" << QByteArray("POST") << "/video/explain" << qint64(30'000);
        QTest::newRow("studySessionToday") << "studySessionToday" << QByteArray("GET") << "/video/study-session/today" << qint64(12'000);
        QTest::newRow("findVideosForConcept") << "findVideosForConcept" << QByteArray("GET") << "/video/concept-search" << qint64(12'000);
        QTest::newRow("facultyPattern") << "facultyPattern" << QByteArray("GET") << "/video/faculty-pattern" << qint64(12'000);
        QTest::newRow("matchPrerequisites") << "matchPrerequisites" << QByteArray("POST") << "/video/prerequisite-match" << qint64(12'000);
    }
    void routesAndLimits() {
        QFETCH(QString, op);
        QFETCH(QByteArray, method);
        QFETCH(QString, path);
        // For a limit of 10,000 ms the two replies arrive after 9,995 and 10,005 ms. For explain,
        // 29,995 is cut to 29,000 so the reply stays inside one 30 s try.
        QFETCH(qint64, limitMs);
        // One reply suits all six look-ups: the status satisfies the verdict check, and the one
        // empty object in each list makes the list look-ups non-empty.
        const Answer ok = StudyWorld::ok({{"status", "ok"}, {"results", {Json::object()}}, {"matches", {Json::object()}}});
        // The HTTP wrapper gives each try 30 s of its own: the longest limit is seen inside one try.
        world_->net().on(method, StudyWorld::path(path), {ok.after(qMin(limitMs - 5, qint64(29'000))), ok.after(limitMs + 5)});
        VideoEnrichmentService service;
        storage_services_testing::LogCapture log(QStringLiteral("VideoEnrichmentService."));
        QVERIFY(run(service, op));
        // Counted before the second run, so it shows that the successful call took exactly one
        // request, on the expected method and path.
        QCOMPARE(world_->net().requests.size(), 1);
        QCOMPARE(world_->sent(method, path), 1);
        // The log must still be empty here, so that the single line found after the second run can
        // only come from the late reply.
        QVERIFY(log.lines().isEmpty());
        // Takes the second scripted reply, the one 5 ms past the limit.
        QVERIFY(!run(service, op));
        QCOMPARE(log.lines().size(), 1);
        QVERIFY2(log.lines().first().startsWith(QStringLiteral("VideoEnrichmentService.%1 failed: ").arg(op)), qPrintable(log.lines().first()));
    }

    void verdicts_data() {
        QTest::addColumn<Answer>("reply");
        QTest::addColumn<bool>("found");
        // The number among the bullets is kept as the text "1", not dropped.
        QTest::newRow("ok") << StudyWorld::ok({{"status", "ok"}, {"explanation", "E"}, {"bullets", {1, "b"}}}) << true;
        QTest::newRow("another word") << StudyWorld::ok({{"status", "pending"}, {"explanation", "E"}}) << false;
        // The body claims "ok", yet the HTTP status of 500 decides.
        QTest::newRow("refused") << Answer::json(500, R"({"status":"ok"})") << false;
        QTest::newRow("time-out") << Answer::fail(Fault::Hang) << false;
        // Carries one wrongly typed field per look-up: explanation for explain, top_concepts for
        // facultyPattern. Both must give nothing although the status is "ok".
        QTest::newRow("unreadable") << StudyWorld::ok({{"status", "ok"}, {"explanation", 3}, {"top_concepts", "x"}}) << false;
    }
    // Both routes get the same reply, so each row holds explain and facultyPattern to the same
    // verdict.
    void verdicts() {
        QFETCH(Answer, reply);
        QFETCH(bool, found);
        world_->net().on("POST", StudyWorld::path("/video/explain"), reply);
        world_->net().on("GET", StudyWorld::path("/video/faculty-pattern"), reply);
        VideoEnrichmentService service;
        const auto explained = awaitTask(service.explain(QString(), "u", 5));
        QCOMPARE(explained.has_value(), found);
        if (found) QCOMPARE(explained->bullets, (QStringList{"1", "b"}));
        QCOMPARE(awaitTask(service.facultyPattern("X")).has_value(), found);
    }

    void lenientRecords() {
        // The bare 1 is skipped and the text "75" is read as a number, which leaves one hit at 75
        // seconds.
        world_->net().on("POST", StudyWorld::path("/video/transcript/search"), StudyWorld::ok({{"results", {1, {{"seconds", "75"}}}}}));
        world_->net().on("POST", StudyWorld::path("/video/prerequisite-match"),
                         StudyWorld::ok({{"matches", {{{"query", "a"}, {"content_id", ""}}, {{"query", "b"}}, {{"query", "c"}, {"content_id", 12}}}}}));
        // A numeric title becomes the text "7", 61.9 seconds is cut to 61, and the text "600" is
        // read as 600.
        world_->net().on("GET", StudyWorld::path("/video/study-session/today"),
                         StudyWorld::ok({{"items", {{{"title", 7}, {"duration_seconds", 61.9}}}}, {"total_seconds", "600"}}));
        // A text where the list belongs gives an empty result, not a failure.
        world_->net().on("GET", StudyWorld::path("/video/concept-search"), StudyWorld::ok({{"results", "bad"}}));
        VideoEnrichmentService service;
        const auto hits = awaitTask(service.searchTranscript("u", "ecg"));
        QCOMPARE(hits.size(), 1);
        QCOMPARE(hits[0].seconds, qint64(75));
        QVERIFY(hits[0].snippet.isEmpty());
        const auto matches = awaitTask(service.matchPrerequisites({"a", "b", "c"}));
        QCOMPARE(matches.size(), 3);
        // All three records are kept, but an empty content_id counts as unmatched just like a
        // missing one. The number 12 counts as an id and is read as text.
        QVERIFY(!matches[0].matched() && !matches[1].matched() && matches[2].matched());
        QCOMPARE(matches[2].contentId, std::optional<QString>(QStringLiteral("12")));
        const auto session = awaitTask(service.studySessionToday());
        QCOMPARE(session->items[0].title, QStringLiteral("7"));
        QVERIFY(session->items[0].hlsUrl.isEmpty());
        QCOMPARE(session->items[0].durationSeconds, qint64(61));
        QCOMPARE(session->totalSeconds, qint64(600));
        QVERIFY(awaitTask(service.findVideosForConcept("x")).isEmpty());

        // Read directly, without a request: a decimal given as text is accepted, while a boolean
        // is no count and falls back to 0.
        const FacultyTeachingPattern p = FacultyTeachingPattern::fromJson(Json{{"avg_words_per_minute", "142.5"}, {"video_count", true}});
        QCOMPARE(p.avgWordsPerMinute, 142.5);
        QCOMPARE(p.videoCount, qint64(0));
    }

private:
    // Runs one lookup with typical arguments; true when it found something.
    static bool run(VideoEnrichmentService& service, const QString& op) {
        if (op == "searchTranscript") return !awaitTask(service.searchTranscript("u", "ecg")).isEmpty();
        if (op == "explain") return awaitTask(service.explain("c1", "u", 42)).has_value();
        if (op == "studySessionToday") return awaitTask(service.studySessionToday()).has_value();
        if (op == "findVideosForConcept") return !awaitTask(service.findVideosForConcept("preload")).isEmpty();
        if (op == "facultyPattern") return awaitTask(service.facultyPattern("Dr A")).has_value();
        if (op == "matchPrerequisites") return !awaitTask(service.matchPrerequisites({"preload"})).isEmpty();
        // Aborts the run, so a misspelt operation name in a data row cannot pass for a look-up
        // that found nothing.
        qFatal("unknown lookup");
        return false;
    }
};

// The include below is needed because a Q_OBJECT class defined in a .cpp file must have its moc
// output compiled in the same unit.
REGISTER_TEST(VideoAiLookupsTest);
#include "video_ai_lookups_test.moc"
