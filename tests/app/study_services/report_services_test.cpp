/*
 * Drives the report services against a fake transport and checks what they send, which replies
 * they accept and what they remember between calls. A request test registers an Answer for a
 * method and path on world_->net(), waits for a service call with awaitTask, then repeats the
 * call: the request count tells a remembered answer from one fetched again. The remaining tests
 * hand JSON or Markdown straight to the parsing functions and send nothing. Slots ending in _data
 * supply the rows that the slot of the same name fetches by column name, so the two must change
 * together.
 */
#include <cmath>
#include <QTest>

#include "app/services/report_services/ai_flashcards_service.h"
#include "app/services/report_services/ai_revision_sheet_service.h"
#include "app/services/report_services/annotation_service.h"
#include "app/services/report_services/cohort_insights_service.h"
#include "app/services/report_services/mock_comparison_service.h"
#include "app/services/report_services/question_flag_service.h"
#include "app/services/report_services/report_service_client.h"
#include "app/services/report_services/series_analytics_service.h"
#include "tests/app/study_services/study_world.h"
#include "tests/support/test_registry.h"

using namespace study_testing;
using testing_support::awaitTask;
using Answer = testing_support::FakeTransport::Answer;
using Fault = testing_support::FakeTransport::Fault;
using exam_notes::AnnotationService;
using exam_notes::NoteMap;
using series_analytics::SeriesAnalyticsPayload;
using series_analytics::SeriesAnalyticsService;
using cohort_insights::CohortInsights;
using cohort_insights::CohortInsightsService;
using question_flags::QuestionFlagService;

// Qt Test finds the private slots through the meta-object and runs init and cleanup around each
// test function, once per data row. The services under test are locals of the test functions, so
// they are gone before cleanup destroys the world their requests go to.
class ReportServicesTest : public QObject {
    Q_OBJECT
private slots:
    // A new world per row starts with an empty request log, which the absolute counts below rely
    // on, for example the single GET in savingANote. It also starts signed in: tests that never
    // call signIn still see the token "tok-1" sent.
    void init() { world_ = std::make_unique<StudyWorld>(); }
    void cleanup() { world_.reset(); }

    // Which replies a report service takes: unwrapped from "data" when that is not null, and
    // only as an object whose "ok" is not the boolean false.
    void acceptedReplies_data() {
        // Fed to acceptedObject directly, so these rows pin the unwrapping rule without any
        // transport.
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("accepted");  // compact JSON of the object read, empty: none
        QTest::newRow("wrapped object") << R"({"success":true,"data":{"a":1}})" << R"({"a":1})";
        QTest::newRow("bare object") << R"({"a":1})" << R"({"a":1})";
        // A null "data" is not unwrapped, so the outer object is the result. The comparison is on
        // text, so the row also needs dump() to keep members in the order read, "data" before "a".
        QTest::newRow("data null: whole body") << R"({"data":null,"a":2})" << R"({"data":null,"a":2})";
        // Once "data" holds something other than null it is the candidate, and a list or number
        // there is refused rather than falling back to the outer object.
        QTest::newRow("data a list") << R"({"data":[1,2]})" << "";
        QTest::newRow("data a number") << R"({"data":3})" << "";
        QTest::newRow("top-level list") << "[{}]" << "";
        QTest::newRow("ok false outside") << R"({"ok":false,"notes":[]})" << "";
        QTest::newRow("ok false inside") << R"({"data":{"ok":false}})" << "";
        // "ok" is looked up on the object left after unwrapping. Here that is {"b":1}, which has
        // no "ok", so the outer false has no effect; in the row before, the false sits inside
        // "data" and refuses the reply.
        QTest::newRow("ok false outside, data object") << R"({"ok":false,"data":{"b":1}})" << R"({"b":1})";
        // The text "false" and the number 0 are not the boolean false, so both replies are
        // accepted unchanged.
        QTest::newRow("ok as text false") << R"({"ok":"false"})" << R"({"ok":"false"})";
        QTest::newRow("ok zero") << R"({"ok":0})" << R"({"ok":0})";
    }
    void acceptedReplies() {
        QFETCH(QString, body);
        QFETCH(QString, accepted);
        const auto object = ReportServiceClient::acceptedObject(Json::parse(body.toStdString()));
        // An empty string can stand for "nothing accepted" because even an empty object would dump
        // as "{}". A null QString compares equal to the empty one from the row.
        QCOMPARE(object ? QString::fromStdString(object->dump()) : QString(), accepted);
    }

    void notesAreReadFromTheReply_data() {
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<NoteMap>("notes");
        QTest::addColumn<bool>("remembered");
        // The number 123 becomes the key "123", a null note becomes an empty text but keeps its
        // entry, and the elements "x" and 7 are skipped. For the repeated q3 the later note wins,
        // giving "b".
        QTest::newRow("numeric id, null note, stray element")
            << StudyWorld::ok(Json::parse(R"({"data":{"ok":true,"notes":[{"question_id":123,"note":"Recall Beck"},
                                              {"question_id":"q2","note":null},"x",7,{"question_id":"q3","note":"a"},
                                              {"question_id":"q3","note":"b"}]}})"))
            << NoteMap{{"123", "Recall Beck"}, {"q2", ""}, {"q3", "b"}} << true;
        // This result and a failure look the same to the caller, an empty map; the difference
        // shows in the third column, since an accepted reply with no notes is not asked for again.
        QTest::newRow("no notes is an empty list, remembered") << StudyWorld::ok(Json::parse(R"({"ok":true})")) << NoteMap{} << true;
        QTest::newRow("notes not a list") << StudyWorld::ok(Json::parse(R"({"notes":{"q1":"x"}})")) << NoteMap{} << true;
        // The note inside is well formed, yet a refused reply contributes nothing: the caller gets
        // an empty map and the next call sends a new request.
        QTest::newRow("ok false") << StudyWorld::ok(Json::parse(R"({"ok":false,"notes":[{"question_id":"q","note":"n"}]})"))
                                  << NoteMap{} << false;
        QTest::newRow("data a list") << StudyWorld::ok(Json::parse(R"({"data":[]})")) << NoteMap{} << false;
        QTest::newRow("server error") << Answer::json(500, R"({"notes":[]})") << NoteMap{} << false;
        QTest::newRow("unauthorised") << Answer::json(401, "{}") << NoteMap{} << false;
        QTest::newRow("not JSON") << Answer::json(200, "<html>") << NoteMap{} << false;
        QTest::newRow("offline") << Answer::fail(Fault::Connection) << NoteMap{} << false;
    }
    // A good list is remembered (the second call sends nothing); a failure is tried again.
    void notesAreReadFromTheReply() {
        QFETCH(Answer, answer);
        QFETCH(NoteMap, notes);
        QFETCH(bool, remembered);
        // The path is registered with a plain space, while the check on the request below expects
        // it percent-encoded as "ue%201" on the wire.
        world_->net().on("GET", StudyWorld::path("/mock/ue 1/annotations"), answer);
        AnnotationService service;
        QCOMPARE(awaitTask(service.list("ue 1")), notes);
        // A snapshot rather than a fixed 1, because a refused connection can be tried again within
        // one call. The last check then asks whether the second call sent anything beyond it.
        const int sent = world_->net().requests.size();
        QVERIFY(world_->net().requests.last().url.path(QUrl::FullyEncoded).endsWith("/mock/ue%201/annotations"));
        // The header carries the bare token, with no scheme word in front of it.
        QCOMPARE(world_->net().requests.last().headers.value("Authorization"), QByteArray("tok-1"));
        awaitTask(service.list("ue 1"));
        QCOMPARE(world_->net().requests.size() > sent, !remembered);
    }

    // A save updates the remembered list only when the platform took it; an attempt never
    // listed is read from the platform after a save, not shown as that one note.
    void savingANote_data() {
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<bool>("saved");
        QTest::newRow("taken") << StudyWorld::ok(Json::parse(R"({"ok":true})")) << true;
        // An empty body is enough for a save to count, so success here cannot depend on parsing
        // JSON from the reply.
        QTest::newRow("created") << Answer::json(201, "") << true;
        QTest::newRow("refused") << Answer::json(400, R"({"message":"bad"})") << false;
        QTest::newRow("server error") << Answer::json(500, "{}") << false;
        QTest::newRow("offline") << Answer::fail(Fault::Connection) << false;
        // The transport never replies in this row, so the call still has to end by itself and
        // report false instead of leaving awaitTask waiting.
        QTest::newRow("no answer") << Answer::fail(Fault::Hang) << false;
    }
    void savingANote() {
        QFETCH(Answer, answer);
        QFETCH(bool, saved);
        const QString listPath = StudyWorld::path("/mock/ue1/annotations");
        // The listed note stays "old" whatever is posted. A later "newer" can therefore come from
        // the remembered list alone, not from the platform.
        world_->net().on("GET", listPath, StudyWorld::ok(Json::parse(R"({"notes":[{"question_id":"q1","note":"old"}]})")));
        world_->net().on("POST", StudyWorld::path("/mock/ue1/annotation"), answer);
        AnnotationService service;
        // The arguments run note, question, attempt, and all are texts, so a swapped pair would
        // still compile. The check of the posted body catches it: "q9" must arrive as question_id
        // and "fresh" as note.
        QCOMPARE(awaitTask(service.upsert("fresh", "q9", "ue1")), saved);
        // Read before the list call below, which sends a GET and would then be the last request.
        const HttpRequest post = world_->net().requests.last();
        QVERIFY(Json::parse(post.body.toStdString()) == Json::parse(R"({"question_id":"q9","note":"fresh"})"));
        // No list was held when q9 was saved, so this call has to fetch. Had the save started a
        // remembered list of its own, the result would be just q9 and the GET count would be 0
        // instead of 1.
        QCOMPARE(awaitTask(service.list("ue1")), (NoteMap{{"q1", "old"}}));
        QCOMPARE(world_->net().count("GET", listPath), 1);

        QCOMPARE(awaitTask(service.upsert("newer", "q1", "ue1")), saved);
        // Now a list is held, so the outcome of the save decides: a taken one replaces q1 in it, a
        // refused one leaves "old". Either way the GET count stays at 1, since neither outcome
        // drops the list.
        QCOMPARE(awaitTask(service.list("ue1")).value("q1"), saved ? QStringLiteral("newer") : QStringLiteral("old"));
        QCOMPARE(world_->net().count("GET", listPath), 1);
    }

    // Signed out (or an empty stored token): nothing is sent and nothing is remembered; one
    // account's answers are never given to another.
    void accountsAndSignOut() {
        world_->net().on("GET", StudyWorld::path("/mock/ue1/annotations"),
                         StudyWorld::ok(Json::parse(R"({"notes":[{"question_id":"q1","note":"mine"}]})")));
        AnnotationService service;
        SeriesAnalyticsService series;
        // A stored but empty token has to behave like no account at all. Four calls follow, two of
        // them after or around this state through list, and the request log must still be empty at
        // the end.
        world_->signIn("");
        QVERIFY(awaitTask(service.list("ue1")).isEmpty());
        QVERIFY(!awaitTask(service.upsert("n", "q1", "ue1")));
        QVERIFY(!awaitTask(series.get("cat")));
        world_->signOut();
        QVERIFY(awaitTask(service.list("ue1")).isEmpty());
        QCOMPARE(world_->net().requests.size(), 0);

        world_->signIn("tok-a");
        // The empty results given while signed out were not kept as this attempt's notes;
        // otherwise "mine" would not appear here.
        QCOMPARE(awaitTask(service.list("ue1")).value("q1"), QStringLiteral("mine"));
        // The account changes without clearAll in between, so the second request proves that what
        // was remembered for tok-a is not served to tok-b.
        world_->signIn("tok-b");
        awaitTask(service.list("ue1"));
        QCOMPARE(world_->net().requests.size(), 2);
        QCOMPARE(world_->net().requests.last().headers.value("Authorization"), QByteArray("tok-b"));
        // The same account and attempt were listed just before, so the third request can come only
        // from the memo having been emptied.
        service.clearAll();
        awaitTask(service.list("ue1"));
        QCOMPARE(world_->net().requests.size(), 3);
    }

    void seriesReplies_data() {
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<bool>("read");
        QTest::newRow("wrapped") << StudyWorld::ok(Json::parse(R"({"success":true,"data":{"attempts":[{}]}})")) << true;
        QTest::newRow("bare") << StudyWorld::ok(Json::parse(R"({"attempts":[{}]})")) << true;
        // With the 400 row below, this fixes the boundary: a status of 399 is still read, 400 is
        // not. The bodies are identical, so the status alone makes the difference.
        QTest::newRow("status 399") << Answer::json(399, R"({"attempts":[{}]})") << true;
        QTest::newRow("ok as text") << StudyWorld::ok(Json::parse(R"({"ok":"false","attempts":[{}]})")) << true;
        QTest::newRow("ok false") << StudyWorld::ok(Json::parse(R"({"ok":false,"attempts":[{}]})")) << false;
        QTest::newRow("data a list") << StudyWorld::ok(Json::parse(R"({"data":[{}]})")) << false;
        QTest::newRow("400") << Answer::json(400, R"({"attempts":[{}]})") << false;
        QTest::newRow("401") << Answer::json(401, R"({"attempts":[{}]})") << false;
        QTest::newRow("500") << Answer::json(500, R"({"attempts":[{}]})") << false;
    }
    // A payload read is remembered; a failure is not, and the next call asks again.
    void seriesReplies() {
        QFETCH(Answer, answer);
        QFETCH(bool, read);
        const QString path = StudyWorld::path("/exam-series/cat 1/my-attempts");
        world_->net().on("GET", path, answer);
        SeriesAnalyticsService service;
        const auto payload = awaitTask(service.get("cat 1"));
        QCOMPARE(payload.has_value(), read);
        // The payload is dereferenced only in rows that expect one; in the others the optional is
        // empty.
        if (read) QCOMPARE(payload->attempts.size(), 1);
        awaitTask(service.get("cat 1"));
        // Fixed counts work because no row here fails the connection. They also demand that a 401
        // or 500 costs one request per call, with no second try inside the call.
        QCOMPARE(world_->net().count("GET", path), read ? 1 : 2);
    }

    // After another mock of the series was finished, its report asks for the series again.
    void seriesRefreshesForANewAttempt() {
        const QString path = StudyWorld::path("/exam-series/cat/my-attempts");
        // Two answers in order: the first GET gets one attempt, the second gets two, so the size
        // of the result shows which reply it came from.
        world_->net().on("GET", path, {StudyWorld::ok(Json::parse(R"({"attempts":[{"user_exam_id":"ue1"}]})")),
                                       StudyWorld::ok(Json::parse(R"({"attempts":[{"user_exam_id":"ue1"},{"user_exam_id":"ue2"}]})"))});
        SeriesAnalyticsService service;
        QCOMPARE(awaitTask(service.get("cat", "ue1"))->attempts.size(), 1);
        QCOMPARE(awaitTask(service.get("cat", "ue1"))->attempts.size(), 1);
        QCOMPARE(world_->net().count("GET", path), 1);
        // The second argument names the attempt whose report is open. The held payload lists ue1
        // only, so asking for ue2 fetches again; the new payload holds both, and the ue1 call
        // after it is served without a third GET.
        QCOMPARE(awaitTask(service.get("cat", "ue2"))->attempts.size(), 2);
        QCOMPARE(awaitTask(service.get("cat", "ue1"))->attempts.size(), 2);
        QCOMPARE(world_->net().count("GET", path), 2);
    }

    // Loosely typed members take their defaults instead of failing the read.
    void seriesPayloadIsLenient() {
        // Nearly every member has an unexpected type: numbers as text, texts as numbers, nulls,
        // and scalars in place of objects or lists. The read must neither throw nor drop the
        // usable neighbours.
        const auto p = SeriesAnalyticsPayload::fromJson(Json::parse(R"({
            "series":"x",
            "attempts":[7,{"exam_id":42,"exam_name":null,"score":"88","score_pct":"61.5","rank":3.9,
                           "counts":{"correct":"0x1A","skipped":-2},"topic_breakdown":[{"topic":"Renal","accuracy_pct":"NaN"},"y"]}],
            "trends":{"score_pct_series":["55",60,"x"],"rank_series":[3.7,"12",null],"projected_next_score_pct":"1e3",
                      "improvement_pct_per_mock":"-Infinity"},
            "topic_trends":{"improving":[{"topic":"A","series":[1,"2"],"delta_pct":"-4.5"}],"stagnant":"none"},
            "cross_mock_patterns":[{"pattern":"Acid-base","affected_mocks":"2","avg_accuracy_pct":41}],
            "section_trends":[{"section_id":5,"trend":"improving"}]})"));
        QCOMPARE(p.series.mocksTaken, qint64(0));
        // The stray 7 still produces an attempt, one with default members, so the real one keeps
        // index 1. Topic rows behave alike: "y" becomes a second entry with an empty topic.
        QCOMPARE(p.attempts.size(), 2);
        QVERIFY(p.attempts[0].userExamId.isEmpty() && p.attempts[0].score == 0 && p.attempts[0].topicBreakdown.isEmpty());
        const auto& a = p.attempts[1];
        QCOMPARE(a.examId, QStringLiteral("42"));
        QVERIFY(a.examName.isEmpty());
        QCOMPARE(a.score, qint64(88));
        QCOMPARE(a.scorePct, 61.5);
        // Fractions are cut, not rounded: 3.9 gives 3, as 3.7 does in the rank series below.
        QCOMPARE(a.rank, qint64(3));
        // Hexadecimal text is understood for whole numbers: "0x1A" is 16 + 10 = 26. The -2 beside
        // it passes through unclamped.
        QCOMPARE(a.counts.correct, qint64(26));
        QCOMPARE(a.counts.skipped, qint64(-2));
        QCOMPARE(a.topicBreakdown.size(), 2);
        // The text "NaN" yields a real not-a-number, so code using these percentages can meet one.
        // It needs isnan, because NaN never equals itself under ==.
        QVERIFY(std::isnan(a.topicBreakdown[0].accuracyPct));
        QVERIFY(a.topicBreakdown[1].topic.isEmpty());
        // An unreadable element becomes 0 instead of being left out, so a series keeps its length
        // and positions: "x" gives 0.0 here, null gives 0 in the ranks.
        QCOMPARE(p.trends.scorePctSeries, (QList<double>{55.0, 60.0, 0.0}));
        QCOMPARE(p.trends.rankSeries, (QList<qint64>{3, 12, 0}));
        QCOMPARE(p.trends.projectedNextScorePct, 1000.0);
        QVERIFY(std::isinf(p.trends.improvementPctPerMock) && p.trends.improvementPctPerMock < 0);
        QCOMPARE(p.topicTrends.improving[0].series, (QList<double>{1.0, 2.0}));
        QCOMPARE(p.topicTrends.improving[0].deltaPct, -4.5);
        // Two ways to an empty list: "stagnant" holds a text instead of a list, and "declining" is
        // absent.
        QVERIFY(p.topicTrends.stagnant.isEmpty() && p.topicTrends.declining.isEmpty());
        QCOMPARE(p.crossMockPatterns[0].affectedMocks, qint64(2));
        QCOMPARE(p.crossMockPatterns[0].avgAccuracyPct, 41.0);
        QCOMPARE(p.sectionTrends[0].sectionId, QStringLiteral("5"));
        // Neither attempt carries a user_exam_id, so both ids are empty. An empty id is reported
        // as present and "ue1" as missing.
        QVERIFY(p.hasAttempt(QString()) && !p.hasAttempt("ue1"));
    }

    // A comparison is remembered per ordered pair: B then A is asked for on its own, A then B
    // again is not; a refused or failed comparison is asked for again.
    void comparisonsAreRememberedPerOrderedPair_data() {
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<bool>("read");
        QTest::newRow("wrapped") << StudyWorld::ok(Json::parse(R"({"success":true,"data":{"a":{"score":1}}})")) << true;
        // The status is good and "a" is present, yet the false "ok" is enough to refuse the
        // comparison.
        QTest::newRow("ok false") << Answer::json(200, R"({"ok":false,"a":{}})") << false;
        QTest::newRow("404") << Answer::json(404, R"({"a":{}})") << false;
    }
    void comparisonsAreRememberedPerOrderedPair() {
        QFETCH(Answer, answer);
        QFETCH(bool, read);
        const QString path = StudyWorld::path("/exam-series/compare");
        // Registered without a query, so one answer serves both orders and the count below covers
        // both; the direction is checked separately through the query text.
        world_->net().on("GET", path, answer);
        mock_comparison::MockComparisonService service;
        QCOMPARE(awaitTask(service.compare("ue1", "ue2")).has_value(), read);
        QCOMPARE(world_->net().requests.last().url.query(QUrl::FullyDecoded), QStringLiteral("a=ue1&b=ue2"));
        QCOMPARE(awaitTask(service.compare("ue2", "ue1")).has_value(), read);
        QCOMPARE(world_->net().requests.last().url.query(QUrl::FullyDecoded), QStringLiteral("a=ue2&b=ue1"));
        QCOMPARE(awaitTask(service.compare("ue1", "ue2")).has_value(), read);
        // A good reply is fetched for (ue1, ue2) and (ue2, ue1), and the third call reuses the
        // first: 2 requests. When nothing is remembered, all three calls send: 3.
        QCOMPARE(world_->net().count("GET", path), read ? 2 : 3);
    }

    void cohortReplies_data() {
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<bool>("read");
        QTest::newRow("wrapped") << StudyWorld::ok(Json::parse(R"({"data":{"cohort_total_attempts":9}})")) << true;
        QTest::newRow("bare") << StudyWorld::ok(Json::parse(R"({"cohort_total_attempts":9})")) << true;
        QTest::newRow("ok false") << StudyWorld::ok(Json::parse(R"({"ok":false,"cohort_total_attempts":9})")) << false;
        QTest::newRow("404") << Answer::json(404, R"({"cohort_total_attempts":9})") << false;
        QTest::newRow("500") << Answer::json(500, "{}") << false;
        QTest::newRow("not JSON") << Answer::json(200, "<html>") << false;
        QTest::newRow("offline") << Answer::fail(Fault::Connection) << false;
    }
    // The cohort's insights are remembered after a good reply only; a failure is asked again.
    void cohortReplies() {
        QFETCH(Answer, answer);
        QFETCH(bool, read);
        const QString path = StudyWorld::path("/exam/ue 1/cohort-insights");
        world_->net().on("GET", path, answer);
        CohortInsightsService service;
        const auto insights = awaitTask(service.get("ue 1"));
        QCOMPARE(insights.has_value(), read);
        if (read) QCOMPARE(insights->cohortTotalAttempts, qint64(9));
        QVERIFY(world_->net().requests.last().url.path(QUrl::FullyEncoded).endsWith("/exam/ue%201/cohort-insights"));
        const int first = world_->net().count("GET", path);  // a failed connection is retried
        awaitTask(service.get("ue 1"));
        // The offline row may send several requests per call, so the failing case expects the
        // second call to repeat the same number, 2 * first, rather than a fixed 2.
        QCOMPARE(world_->net().count("GET", path), read ? first : 2 * first);
        world_->signOut();
        // In the good rows the insights are still held at this point, yet a signed-out caller gets
        // nothing, and the unchanged count shows that nothing was sent either.
        QVERIFY(!awaitTask(service.get("ue 1")));
        QCOMPARE(world_->net().count("GET", path), read ? first : 2 * first);
    }

    // The AI revision sheet: one POST with an empty object; a sheet with text is remembered, an
    // empty one or a failure is asked for again.
    void revisionSheets_data() {
        QTest::addColumn<Answer>("answer");
        // The marker keeps "no sheet" apart from a sheet whose text is empty, which the empty
        // markdown row returns but does not remember.
        QTest::addColumn<QString>("markdown");  // "-": nothing read
        QTest::addColumn<QStringList>("topics");
        QTest::addColumn<bool>("remembered");
        // Topics are turned into text one by one without dropping any: 7 becomes "7" and null
        // becomes an empty entry, so three elements stay three.
        QTest::newRow("wrapped") << StudyWorld::ok(Json::parse(R"({"data":{"ok":true,"markdown":"Renal pearls\n- x","topics":["Renal",7,null]}})"))
                                 << "Renal pearls\n- x" << QStringList{"Renal", "7", ""} << true;
        QTest::newRow("topics not a list") << StudyWorld::ok(Json::parse(R"({"markdown":"a","topics":"Renal"})")) << "a" << QStringList{} << true;
        QTest::newRow("empty markdown") << StudyWorld::ok(Json::parse(R"({"markdown":""})")) << "" << QStringList{} << false;
        QTest::newRow("ok false") << StudyWorld::ok(Json::parse(R"({"ok":false,"markdown":"a"})")) << "-" << QStringList{} << false;
        QTest::newRow("500") << Answer::json(500, "{}") << "-" << QStringList{} << false;
        QTest::newRow("not JSON") << Answer::json(200, "<html>") << "-" << QStringList{} << false;
    }
    void revisionSheets() {
        QFETCH(Answer, answer);
        QFETCH(QString, markdown);
        QFETCH(QStringList, topics);
        QFETCH(bool, remembered);
        const QString path = StudyWorld::path("/mock/ue 1/ai-revision-sheet");
        world_->net().on("POST", path, answer);
        ai_revision::AiRevisionSheetService service;
        const auto sheet = awaitTask(service.generate("ue 1"));
        QCOMPARE(sheet ? sheet->markdown : QStringLiteral("-"), markdown);
        if (sheet) QCOMPARE(sheet->topics, topics);
        QCOMPARE(world_->net().requests.last().body, QByteArray("{}"));
        QVERIFY(world_->net().requests.last().url.path(QUrl::FullyEncoded).endsWith("/mock/ue%201/ai-revision-sheet"));
        const int first = world_->net().count("POST", path);
        awaitTask(service.generate("ue 1"));
        QCOMPARE(world_->net().count("POST", path), remembered ? first : 2 * first);
        service.clearAll();  // sign-out empties the memo
        awaitTask(service.generate("ue 1"));
        // With one request per call, a remembered sheet gives counts of 1, 1 and 2, the last from
        // clearAll forcing a new POST. One that is not remembered gives 1, 2 and 3.
        QCOMPARE(world_->net().count("POST", path), remembered ? 2 * first : 3 * first);
    }

    // Flashcards: any element makes a card (a stray one of empty texts); an empty deck is not
    // remembered.
    void flashcards_data() {
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<int>("cards");  // -1: nothing read
        QTest::addColumn<bool>("remembered");
        // The stray "x" counts as a card with empty texts, and the numeric front is read as "5",
        // so the deck has three cards.
        QTest::newRow("cards and a stray element")
            << StudyWorld::ok(Json::parse(R"({"data":{"ok":true,"cards":[{"front":"Q","back":"A","concept":"C","topic":"T"},"x",{"front":5}]}})"))
            << 3 << true;
        QTest::newRow("cards absent") << StudyWorld::ok(Json::parse(R"({"ok":true})")) << 0 << false;
        // An object where the list should be reads as an empty deck, not as a failure, so the
        // result is 0 cards instead of -1; it is still asked for again.
        QTest::newRow("cards not a list") << StudyWorld::ok(Json::parse(R"({"cards":{"front":"Q"}})")) << 0 << false;
        QTest::newRow("401") << Answer::json(401, "{}") << -1 << false;
    }
    void flashcards() {
        QFETCH(Answer, answer);
        QFETCH(int, cards);
        QFETCH(bool, remembered);
        const QString path = StudyWorld::path("/mock/ue-2/ai-flashcards");
        world_->net().on("POST", path, answer);
        ai_flashcards::AiFlashcardsService service;
        const auto deck = awaitTask(service.generate("ue-2"));
        QCOMPARE(deck ? int(deck->size()) : -1, cards);
        // Three cards occur in the first row alone, so the indexes below are in range and its
        // contents can be checked.
        if (cards == 3) {
            QCOMPARE(deck->at(0).conceptName, QStringLiteral("C"));
            QCOMPARE(deck->at(1).front, QString());
            QCOMPARE(deck->at(2).front, QStringLiteral("5"));
        }
        const int first = world_->net().count("POST", path);
        awaitTask(service.generate("ue-2"));
        QCOMPARE(world_->net().count("POST", path), remembered ? first : 2 * first);
    }

    // The sheet as shown: leading blank lines and headings that name the sheet go, nothing else.
    void normalisedMarkdown_data() {
        QTest::addColumn<QString>("markdown");
        QTest::addColumn<QString>("shown");
        // Dropping repeats from the top: the blank line, the first-level title and then the
        // second-level one go, and it stops at "### Renal", which stays with its hashes.
        QTest::newRow("title headings dropped") << "\n# AI Revision Sheet\n## Your revision sheet for today\n### Renal\n- x" << "### Renal\n- x";
        QTest::newRow("other first heading kept") << "# Renal pearls\n- x" << "# Renal pearls\n- x";
        QTest::newRow("only the title") << "# AI Revision Sheet" << "";
        // Headings of the first and second level are candidates for removal; a third-level one
        // stays even when its text is the title.
        QTest::newRow("third-level title kept") << "### AI Revision Sheet\nx" << "### AI Revision Sheet\nx";
        QTest::newRow("no blank after hashes") << "#AI revision\nx" << "#AI revision\nx";
        // The lower-case title is recognised too. What follows it loses its blank line and its
        // indentation, so "   text" ends up as "text".
        QTest::newRow("leading spaces of the rest trimmed") << "## ai revision\n\n   text" << "text";
    }
    void normalisedMarkdown() {
        QFETCH(QString, markdown);
        QFETCH(QString, shown);
        QCOMPARE(ai_revision::normalisedMarkdown(markdown), shown);
    }

    // Loosely typed rows take their defaults; only the boolean true marks a picked trap.
    void cohortInsightsAreLenient() {
        // The three trap rows are a mostly complete one, one with a text where a boolean belongs,
        // and a bare number. All three must survive, so their indexes match the reply.
        const CohortInsights c = CohortInsights::fromJson(Json::parse(R"({
            "cohort_total_attempts":"812",
            "trap_distribution":[{"question_id":77,"correct_option":"A","your_picked_trap":true,"top_trap_option":"C",
                                  "top_trap_pct":"37.6","total_attempts":812.9,"pct_by_option":{"A":50}},
                                 {"your_picked_trap":"true","top_trap_pct":"NaN"}, 5],
            "cohort_topic_averages":{"topic":"x"}})"));
        QCOMPARE(c.cohortTotalAttempts, qint64(812));
        QCOMPARE(c.trapDistribution.size(), 3);
        const auto& first = c.trapDistribution[0];
        QCOMPARE(first.questionId, QStringLiteral("77"));
        QVERIFY(first.yourPickedTrap);
        QCOMPARE(first.topTrapOption, QStringLiteral("C"));
        QCOMPARE(first.topTrapPct, 37.6);
        QCOMPARE(first.totalAttempts, qint64(812));
        // The text "true" does not count, so a student is not shown as having picked the trap on a
        // loosely typed value.
        QVERIFY(!c.trapDistribution[1].yourPickedTrap);
        QVERIFY(std::isnan(c.trapDistribution[1].topTrapPct));
        QVERIFY(c.trapDistribution[2].questionId.isEmpty() && c.trapDistribution[2].totalAttempts == 0);
        // A single object in place of the list of averages gives no rows; it is not taken as a
        // list of one.
        QVERIFY(c.cohortTopicAverages.isEmpty());
    }

    void flagging_data() {
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<bool>("taken");
        QTest::newRow("201") << Answer::json(201, "") << true;
        // Unlike the reads above, where "ok": false refuses the reply, a flag is taken on its
        // status even with that body.
        QTest::newRow("200, body ignored") << Answer::json(200, R"({"ok":false})") << true;
        QTest::newRow("400") << Answer::json(400, "{}") << false;
        QTest::newRow("500") << Answer::json(500, "{}") << false;
        QTest::newRow("offline") << Answer::fail(Fault::Connection) << false;
    }
    // One POST per flag with the trimmed comment; only the status decides.
    void flagging() {
        QFETCH(Answer, answer);
        QFETCH(bool, taken);
        world_->net().on("POST", StudyWorld::path("/question/q 7/flag"), answer);
        const QuestionFlagService service;
        // The arguments run comment, question, reason, attempt. The blank comment is still sent,
        // as an empty text after trimming, not left out of the body.
        QCOMPARE(awaitTask(service.flag("   ", "q 7", "wrong_answer_key", "ue1")), taken);
        const int sent = world_->net().requests.size();  // a refused connection is tried again
        QVERIFY(sent >= 1);
        const HttpRequest post = world_->net().requests.last();
        QVERIFY(post.url.path(QUrl::FullyEncoded).endsWith("/question/q%207/flag"));
        QCOMPARE(post.headers.value("Authorization"), QByteArray("tok-1"));
        QVERIFY(Json::parse(post.body.toStdString()) == Json::parse(R"({"user_exam_id":"ue1","reason":"wrong_answer_key","comment":""})"));
        world_->signOut();
        QVERIFY(!awaitTask(service.flag("x", "q 7", "typo", "ue1")));
        // Compared with the earlier snapshot, so the signed-out flag is shown to fail before any
        // request is made, however many tries the first one took.
        QCOMPARE(world_->net().requests.size(), sent);
    }

private:
    std::unique_ptr<StudyWorld> world_;
};

REGISTER_TEST(ReportServicesTest);
#include "report_services_test.moc"
