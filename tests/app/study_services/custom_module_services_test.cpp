/*
 * Drives the custom-module services against a fake transport: a test scripts replies for a method
 * and path, awaits service calls, then checks the decoded results and the requests the transport
 * recorded. Replies scripted as a list are handed out in order, one for each request, so the order
 * of awaited calls in a body matters and a call answered from a kept result uses up none. Across
 * the tests, no result at all (a transport failure, an error status, an unreadable body) is kept
 * apart from a refusal, which is a result whose ok is false. Request counts show whether an answer
 * was kept, shared or fetched again.
 */
#include <QLoggingCategory>
#include <QTest>
#include <algorithm>

#include "app/helpers/app_build_settings.h"
#include "app/services/custom_modules/custom_module_hub_services.h"
#include "app/services/custom_modules/custom_module_quick_create_service.h"
#include "app/services/custom_modules/custom_module_share_services.h"
#include "tests/app/study_services/study_world.h"
#include "tests/support/test_metatypes.h"
#include "tests/support/test_registry.h"

using namespace study_testing;
using testing_support::awaitTask;
using Answer = testing_support::FakeTransport::Answer;
using Fault = testing_support::FakeTransport::Fault;

namespace {
// These paths are relative. Scripting a reply wraps them in StudyWorld::path, while world_->sent
// takes them as they stand.
const QString kWeakPreview = QStringLiteral("/custom-module/quick-create/weak_topics/preview");
const QString kWeakCreate = QStringLiteral("/custom-module/quick-create/weak_topics");
const QString kFromIds = QStringLiteral("/custom-module/quick-create-from-ids");
const QString kPrompt = QStringLiteral("/custom-module/parse-prompt");
const QString kInsight = QStringLiteral("/custom-module/m1/insight");
const QString kReattemptPreview = QStringLiteral("/custom-module/m1/reattempt/preview");
const QString kTemplates = QStringLiteral("/custom-module/templates");

// Needs at least one recorded request. Comparing parsed values keeps the checks independent of the
// whitespace in the body.
Json bodyOfLast(testing_support::FakeTransport& net) { return json_kit::parse(net.requests.last().body); }
}  // namespace

// The custom-module clients over the fake transport: the shared reading rules, what each call
// sends, which answers are kept and for how long.
class CustomModuleServicesTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this before each test function and again before each data row, so replies,
    // request counts and the sign-in state start fresh. The services are constructed without being
    // handed the world, so it has to exist before one is used.
    void init() { world_ = std::make_unique<StudyWorld>(); }
    // Runs even when a check failed and returned early from the test. By then the services local
    // to the test body are gone, so they never outlive the world.
    void cleanup() { world_.reset(); }

    // One creating call through every shape of reply it can get.
    void createReplies_data() {
        // answered and ok are separate columns because a refusal is still an answer: it gives a
        // result with ok false, while a broken reply gives no result and leaves the later columns
        // unread.
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<bool>("answered");  // false: nothing
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("withPreview");
        // Optional, so that no hint and an empty hint stay different outcomes.
        QTest::addColumn<std::optional<QString>>("hint");
        using Hint = std::optional<QString>;
        // Two conversions are pinned here: the numeric id 77 is read as the text "77", and the
        // count 12.7 is cut to 12, not rounded to 13.
        QTest::newRow("built") << Answer::json(200, R"({"success":true,"custom_test":{"_id":77},"preview":{"name":"Weak topics","total_questions":12.7}})")
                               << true << true << "77" << true << Hint();
        // A missing custom_test does not break the reply; the call succeeded and only the id stays
        // empty.
        QTest::newRow("built, no module object") << Answer::json(200, R"({"success":true})") << true << true << "" << false << Hint();
        // Only the JSON value true means success. The text "true" reads as a refusal, and the id
        // "x" that came with it is not passed on.
        QTest::newRow("success as text") << Answer::json(200, R"({"success":"true","custom_test":{"_id":"x"}})") << true << false << "" << false << Hint();
        // The hint is what reaches the caller; the error code beside it is not used in its place.
        QTest::newRow("refused with a reason") << Answer::json(200, R"({"success":false,"error":"e","hint":"Answer more first"})") << true << false << ""
                                               << false << Hint(QStringLiteral("Answer more first"));
        // A preview of the wrong type spoils the whole reply, although success is true. It is not
        // dropped as if it were absent.
        QTest::newRow("preview is a list") << Answer::json(200, R"({"success":true,"preview":[]})") << false << false << "" << false << Hint();
        QTest::newRow("count as text") << Answer::json(200, R"({"success":true,"preview":{"total_questions":"12"}})") << false << false << "" << false << Hint();
        // The type rule reaches into nested entries too: one textual count inside the breakdown is
        // enough to lose the result.
        QTest::newRow("breakdown count as text") << Answer::json(200, R"({"success":true,"preview":{"breakdown":[{"count":"3"}]}})") << false << false << ""
                                                 << false << Hint();
        // The status decides before the body does, so a success flag sent with a 500 counts for
        // nothing.
        QTest::newRow("server error") << Answer::json(500, R"({"success":true})") << false << false << "" << false << Hint();
        QTest::newRow("not an object") << Answer::json(200, "[1]") << false << false << "" << false << Hint();
        QTest::newRow("offline") << Answer::fail(Fault::Connection) << false << false << "" << false << Hint();
    }
    void createReplies() {
        QFETCH(Answer, answer);
        QFETCH(bool, answered);
        QFETCH(bool, ok);
        QFETCH(QString, id);
        QFETCH(bool, withPreview);
        QFETCH(std::optional<QString>, hint);
        world_->net().on("POST", StudyWorld::path(kWeakCreate), answer);
        CustomModuleQuickCreateService service;
        const auto result = awaitTask(service.create(QuickCreateType::weakTopics));
        QCOMPARE(result.has_value(), answered);
        // Without a result there is nothing to dereference, so the broken-reply rows end here.
        if (!result) return;
        QCOMPARE(result->ok, ok);
        QCOMPARE(result->id, id);
        QCOMPARE(result->preview.has_value(), withPreview);
        if (withPreview) QCOMPARE(result->preview->totalQuestions, qint64(12));
        QCOMPARE(result->hint, hint);
        // A kind is named by the path alone, yet the body is still an empty JSON object and not
        // zero bytes.
        QCOMPARE(world_->net().requests.last().body, QByteArray("{}"));
    }

    // A refusal without a reason: each call has its own fallback (the quick create none, so its
    // caller shows its own text).
    void refusalFallbacks() {
        // Carries an error code but no hint, so whatever hint comes back was supplied by the
        // client.
        const Answer refused = Answer::json(200, R"({"success":false,"error":"x"})");
        for (const QString& path : {kWeakCreate, kPrompt, kFromIds, QStringLiteral("/custom-module/m1/regenerate"),
                                    QStringLiteral("/custom-module/m1/reattempt"), QStringLiteral("/custom-module/share/s1/import"),
                                    QStringLiteral("/custom-module/templates/t1")})
            world_->net().on("POST", StudyWorld::path(path), refused);
        CustomModuleQuickCreateService quick;
        QCOMPARE(awaitTask(quick.create(QuickCreateType::weakTopics))->hint, std::nullopt);
        QCOMPARE(awaitTask(quick.createFromPrompt("cardiology 20"))->hint, std::optional<QString>(QStringLiteral("Could not build a module from that prompt.")));
        // The hint is present but holds empty text, which is not equal to std::nullopt. A caller
        // testing only for presence would take it for a reason to show.
        QCOMPARE(awaitTask(quick.createFromQuestionIds({"q1"}, {}))->hint, std::optional<QString>(QString()));
        QCOMPARE(awaitTask(CustomModuleRegenerateService().create("m1"))->hint, std::optional<QString>(QStringLiteral("Could not generate a follow-up module.")));
        QCOMPARE(awaitTask(CustomModuleReattemptService().create("m1", "wrong"))->hint, std::optional<QString>(QStringLiteral("Could not start this reattempt.")));
        QCOMPARE(awaitTask(CustomModuleShareService().importShare("s1"))->hint, std::optional<QString>(QStringLiteral("Could not import this module.")));
        QCOMPARE(awaitTask(CustomModuleTemplatesService().create("t1"))->hint, std::optional<QString>(QStringLiteral("Could not create this template.")));
    }

    // A failed quick create or preview leaves one debug line naming the kind by its text form.
    void failureLines() {
        // Switches the category's debug output on, so that the lines reach the handler whatever
        // the default level is.
        QLoggingCategory::setFilterRules(QStringLiteral("pelskora.custom_module.debug=true"));
        // A Qt message handler is a plain function pointer, so the lambda below cannot capture. A
        // static local is reachable without capture, but it outlives the call and so is cleared
        // first.
        static QStringList lines;
        lines.clear();
        const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& message) { lines << message; });
        // Two different failures, a lost connection and a 503 status, so that the create line and
        // the preview line each come from their own cause.
        world_->net().on("POST", StudyWorld::path(QStringLiteral("/custom-module/quick-create/exam_pattern")), Answer::fail(Fault::Connection));
        world_->net().on("GET", StudyWorld::path(kWeakPreview), Answer::json(503, "{}"));
        CustomModuleQuickCreateService quick;
        QVERIFY(!awaitTask(quick.create(QuickCreateType::examPattern)));
        QVERIFY(!awaitTask(quick.preview(QuickCreateType::weakTopics)));
        // Handler and filter rules are process-wide. They are put back before the text checks,
        // because a failing check returns from the function at once.
        qInstallMessageHandler(previous);
        QLoggingCategory::setFilterRules(QString());
        // Matches only the beginning, since the text after "failed: " depends on the fault, and
        // looks through all lines because other messages may have been collected in between.
        const auto has = [](const QString& start) {
            return std::any_of(lines.begin(), lines.end(), [&](const QString& l) { return l.startsWith(start); });
        };
        QVERIFY2(has(QStringLiteral("QuickCreate.create(QuickCreateType.exam_pattern) failed: ")), qPrintable(lines.join('\n')));
        QVERIFY2(has(QStringLiteral("QuickCreate.preview(QuickCreateType.weak_topics) failed: ")), qPrintable(lines.join('\n')));
    }

    // What goes on the wire: the token as stored, the bodies the server reads, and nothing at
    // all when signed out.
    void requestsSent() {
        // The fallback answers any path that has no reply of its own. The bare success flag is
        // enough here, because this test looks at what was sent and not at the decoded content.
        world_->net().setFallback(Answer::json(200, R"({"success":true})"));
        CustomModuleQuickCreateService quick;
        awaitTask(quick.createFromQuestionIds({"q1", "q2"}, {}));
        // The header value is the stored token alone; a scheme word such as "Bearer" in front of
        // it would fail this comparison.
        QCOMPARE(world_->net().requests.last().headers.value("Authorization"), QByteArray("tok-1"));
        // An empty title leaves the key out of the body altogether, as opposed to sending "title"
        // with empty text.
        QVERIFY(bodyOfLast(world_->net()) == (Json{{"question_ids", {"q1", "q2"}}}));
        awaitTask(quick.createFromQuestionIds({"q1"}, QStringLiteral("Coach drill")));
        QVERIFY(bodyOfLast(world_->net()) == (Json{{"question_ids", {"q1"}}, {"title", "Coach drill"}}));
        awaitTask(quick.previewPrompt(QStringLiteral("20 on heart failure")));
        QVERIFY(bodyOfLast(world_->net()) == (Json{{"prompt", "20 on heart failure"}}));
        CustomModuleRegenerateService regenerate;
        awaitTask(regenerate.create("m1"));
        // Without a strategy the body is an empty object; the key appears only when a strategy is
        // passed, as in the next call.
        QCOMPARE(world_->net().requests.last().body, QByteArray("{}"));
        awaitTask(regenerate.create("m1", QStringLiteral("drill_gaps")));
        QVERIFY(bodyOfLast(world_->net()) == (Json{{"strategy", "drill_gaps"}}));
        awaitTask(CustomModuleReattemptService().create("m 1", "wrong"));
        // The id "m 1" has to travel as "m%201". The path is read fully encoded because QUrl's
        // default form would decode the space and hide whether it had been encoded.
        QVERIFY(world_->net().requests.last().url.path(QUrl::FullyEncoded).endsWith("/custom-module/m%201/reattempt"));
        QVERIFY(bodyOfLast(world_->net()) == (Json{{"filter", "wrong"}}));
        awaitTask(CustomModuleShareService().create("m1"));
        // The request key is spelled customTest_id, unlike the custom_test object in the replies,
        // and must match exactly.
        QVERIFY(bodyOfLast(world_->net()) == (Json{{"customTest_id", "m1"}}));

        // Two taps make two modules: creating calls never join one in flight.
        world_->net().on("POST", StudyWorld::path(kWeakCreate), Answer::json(200, R"({"success":true})").after(100));
        // The delayed reply keeps the first call unanswered while the second starts. If the two
        // were joined, the count below would be 1.
        awaitBoth(quick.create(QuickCreateType::weakTopics), quick.create(QuickCreateType::weakTopics));
        QCOMPARE(world_->sent("POST", kWeakCreate), 2);

        // The fallback would still answer with success, so the empty results below come from being
        // signed out and not from a lack of replies.
        world_->signOut();
        const int before = int(world_->net().requests.size());
        // This kind's preview was not asked for earlier in the test, so no kept answer could stand
        // in for a request.
        QVERIFY(!awaitTask(quick.preview(QuickCreateType::weakTopics)));
        QVERIFY(!awaitTask(quick.create(QuickCreateType::weakTopics)));
        QVERIFY(!awaitTask(CustomModuleInsightService().get("m1")));
        // The template list has no separate "nothing" result: signed out, it is simply an empty
        // list.
        QVERIFY(awaitTask(CustomModuleTemplatesService().list()).isEmpty());
        QCOMPARE(int(world_->net().requests.size()), before);
    }

    // A kind's preview is kept, a refusal too, until the previews are invalidated; callers at
    // once share one request; a failed fetch leaves nothing behind.
    void kindPreviews() {
        // One reply for each request that should go out: the first preview gets the 500, the two
        // simultaneous ones share the delayed refusal, and the success is reached only after the
        // invalidation.
        world_->net().on("GET", StudyWorld::path(kWeakPreview),
                         {Answer::json(500, "{}"), Answer::json(200, R"({"success":false,"hint":"Answer more first"})").after(50),
                          Answer::json(200, R"({"success":true,"preview":{"name":"Weak topics","total_questions":18,"estimated_minutes":18}})")});
        CustomModuleQuickCreateService service;
        QVERIFY(!awaitTask(service.preview(QuickCreateType::weakTopics)));
        const auto [a, b] = awaitBoth(service.preview(QuickCreateType::weakTopics), service.preview(QuickCreateType::weakTopics));
        // Two requests for three calls: the failed one, which was not kept and so had to be
        // repeated, and the single one both callers shared.
        QCOMPARE(world_->sent("GET", kWeakPreview), 2);
        QVERIFY(a && b && !a->ok && !b->ok);
        QCOMPARE(a->hint, std::optional<QString>(QStringLiteral("Answer more first")));
        // Served from the kept refusal. Had it gone out again, it would have received the scripted
        // success, and ok would be true.
        QVERIFY(!awaitTask(service.preview(QuickCreateType::weakTopics))->ok);
        QCOMPARE(world_->sent("GET", kWeakPreview), 2);
        // Drops the kept refusal; without this the next call would return it again and the third
        // reply would never be used.
        service.invalidatePreviews();
        const auto fresh = awaitTask(service.preview(QuickCreateType::weakTopics));
        QVERIFY(fresh->ok);
        QCOMPARE(fresh->name, QStringLiteral("Weak topics"));
        QCOMPARE(fresh->estimatedMinutes, qint64(18));
        // Every kind has its own path segment.
        QCOMPARE(quick_create_type::all().size(), 9);
        QCOMPARE(quick_create_type::wireName(quick_create_type::all().last()), QStringLiteral("timed_challenge"));
        QCOMPARE(quick_create_type::textForm(QuickCreateType::errorBook), QStringLiteral("QuickCreateType.error_book"));
    }

    // Each ready-made kind, in its order, names its requests' path segment.
    void kindWireNames_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("wire");
        // The order must match quick_create_type::all(), because rows refer to kinds by position:
        // index 2 has to be daily_practice. A new kind needs a name here, a higher loop bound
        // below and a new size in kindPreviews.
        const char* names[] = {"weak_topics",  "error_book", "daily_practice", "mock_exam_prep", "exam_simulation",
                               "spaced_review", "bookmarked", "exam_pattern",   "timed_challenge"};
        for (int i = 0; i < 9; ++i) QTest::newRow(names[i]) << i << QString::fromLatin1(names[i]);
    }
    void kindWireNames() {
        QFETCH(int, index);
        QFETCH(QString, wire);
        const QuickCreateType type = quick_create_type::all().value(index);
        QCOMPARE(quick_create_type::wireName(type), wire);
        // The text form is the wire name behind a fixed prefix, for example
        // "QuickCreateType.mock_exam_prep"; failureLines relies on the same form.
        QCOMPARE(quick_create_type::textForm(type), QStringLiteral("QuickCreateType.") + wire);
        // Replies are scripted only for this kind's two paths, so the name "K" and the id "m9"
        // come back only if the service builds exactly these segments.
        world_->net().on("GET", StudyWorld::path(QStringLiteral("/custom-module/quick-create/%1/preview").arg(wire)),
                         Answer::json(200, R"({"success":true,"preview":{"name":"K"}})"));
        world_->net().on("POST", StudyWorld::path(QStringLiteral("/custom-module/quick-create/%1").arg(wire)),
                         Answer::json(200, R"({"success":true,"custom_test":{"_id":"m9"}})"));
        CustomModuleQuickCreateService service;
        QCOMPARE(awaitTask(service.preview(type))->name, QStringLiteral("K"));
        QCOMPARE(awaitTask(service.create(type))->id, QStringLiteral("m9"));
        QCOMPARE(world_->net().requests.last().body, QByteArray("{}"));
    }

    void parsedPrompts_data() {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("source");
        QTest::addColumn<std::optional<QString>>("hint");
        // Shows the defaults and how lists are read. A missing name becomes "Custom Module" and a
        // missing source "all"; the topic entry 3 is skipped, leaving one topic, while the null
        // book is kept as the text "null".
        QTest::newRow("understood, defaults") << QByteArray(R"({"success":true,"parsed":{"question_count":20,"topics":[{"topic_name":"HF"},3],"books":["Harrison",null]}})")
                                              << true << "Custom Module" << "all" << std::optional<QString>();
        // With no hint in the reply, the message takes its place. A refused prompt leaves the name
        // empty, yet the source still reads "all".
        QTest::newRow("message only") << QByteArray(R"({"success":false,"message":"Too vague"})") << false << "" << "all"
                                      << std::optional<QString>(QStringLiteral("Too vague"));
        QTest::newRow("hint wins") << QByteArray(R"({"success":false,"hint":"Name a topic","message":"Too vague"})") << false << "" << "all"
                                   << std::optional<QString>(QStringLiteral("Name a topic"));
    }
    // Calls the reader directly, with no service or transport between, so only the mapping from
    // JSON to fields is under test.
    void parsedPrompts() {
        QFETCH(QByteArray, reply);
        QFETCH(bool, ok);
        QFETCH(QString, name);
        QFETCH(QString, source);
        QFETCH(std::optional<QString>, hint);
        const ParsedPrompt p = ParsedPrompt::fromJson(json_kit::parse(reply));
        QCOMPARE(p.ok, ok);
        QCOMPARE(p.name, name);
        QCOMPARE(p.source, source);
        QCOMPARE(p.hint, hint);
        // Only the understood row carries topics, books and a count, so these values are checked
        // for that row alone.
        if (ok) {
            QCOMPARE(p.topics.size(), 1);
            QCOMPARE(p.books, (QStringList{"Harrison", "null"}));
            QCOMPARE(p.questionCount, qint64(20));
        }
    }

    // The insight is kept, a refusal too, until invalidated.
    void insightKeptUntilInvalidated() {
        world_->net().on("GET", StudyWorld::path(kInsight),
                         {Answer::json(200, R"({"success":false})"),
                          Answer::json(200, R"({"success":true,"module":{"NumberOfQuestions":20,"topics":[{"topic_id":"t"},{"topic_name":""},{"topic_name":"HF"}]},
                                                "attempts_total":2,"score_trajectory":[{"attempt_no":1,"score":40},"x"],"insight":{"summary":"Good"}})")});
        CustomModuleInsightService service;
        const auto refused = awaitTask(service.get("m1"));
        QVERIFY(refused && !refused->ok);
        // The refused reply has no insight object, and the next action then reads "attempt_first".
        // The successful reply below has an insight without one and reads "continue" instead.
        QCOMPARE(refused->insight.nextAction, QStringLiteral("attempt_first"));
        QVERIFY(!awaitTask(service.get("m1"))->ok);
        // Two calls, one request: the second was answered from the kept refusal, so the successful
        // reply is still waiting.
        QCOMPARE(world_->sent("GET", kInsight), 1);
        service.invalidate("m1");
        const auto insight = awaitTask(service.get("m1"));
        QVERIFY(insight->ok);
        // Of three topics, the one without a name and the one with an empty name are dropped,
        // leaving only "HF".
        QCOMPARE(insight->topics, QStringList{QStringLiteral("HF")});
        // The entry "x" is not an object and is skipped; it does not make the insight unreadable.
        QCOMPARE(insight->scoreTrajectory.size(), 1);
        QCOMPARE(insight->insight.nextAction, QStringLiteral("continue"));
        QCOMPARE(insight->insight.source, QStringLiteral("heuristic"));
    }

    // A value of the wrong type in these fields makes the whole insight unreadable, so the caller
    // gets no result. This is stricter than the skipping of stray list entries seen in
    // insightKeptUntilInvalidated.
    void insightShapes_data() {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("readable");
        QTest::newRow("latest test as text") << QByteArray(R"({"success":true,"latest_test":"x"})") << false;
        QTest::newRow("latest score as text") << QByteArray(R"({"success":true,"latest_practice":{"score":"4"}})") << false;
        QTest::newRow("incorrect as text") << QByteArray(R"({"success":true,"topic_breakdown":[{"incorrect":"1"}]})") << false;
        QTest::newRow("test name as number") << QByteArray(R"({"success":true,"module":{"testName":3}})") << false;
        // Null is accepted like an absent value: a module may have test attempts while the latest
        // test is null.
        QTest::newRow("latest null") << QByteArray(R"({"success":true,"latest_test":null,"test_attempts":2})") << true;
    }
    void insightShapes() {
        QFETCH(QByteArray, reply);
        QFETCH(bool, readable);
        world_->net().on("GET", StudyWorld::path(kInsight), Answer::json(200, reply));
        // The service is built anew for each row, so an insight kept for another row cannot answer
        // here.
        QCOMPARE(awaitTask(CustomModuleInsightService().get("m1")).has_value(), readable);
    }

    // Only a successful reattempt count is kept; a successful reattempt drops it, a refused one
    // leaves it.
    void reattemptCounts() {
        world_->net().on("GET", StudyWorld::path(kReattemptPreview),
                         {Answer::json(200, R"({"success":false})"),
                          Answer::json(200, R"({"success":true,"preview":{"has_attempts":true,"counts":{"wrong":4,"skipped":null}}})")});
        world_->net().on("POST", StudyWorld::path("/custom-module/m1/reattempt"),
                         {Answer::json(200, R"({"success":false,"hint":"No questions"})"), Answer::json(200, R"({"success":true,"custom_test":{"_id":"m2"}})")});
        CustomModuleReattemptService service;
        QVERIFY(!awaitTask(service.preview("m1"))->ok);
        const auto counts = awaitTask(service.preview("m1"));
        // Both previews went out, because the first was refused and a refused count is not kept.
        QCOMPARE(world_->sent("GET", kReattemptPreview), 2);
        QCOMPARE(counts->countFor("wrong"), qint64(4));
        // A null count reads as 0, and so does a key the reply never mentions, such as
        // "bookmarked" below; neither is an error.
        QCOMPARE(counts->countFor("skipped"), qint64(0));
        QCOMPARE(counts->countFor("bookmarked"), qint64(0));
        QVERIFY(!awaitTask(service.create("m1", "wrong"))->ok);
        awaitTask(service.preview("m1"));
        // Still 2: the refused create left the kept counts in place, so this preview was answered
        // without a request.
        QCOMPARE(world_->sent("GET", kReattemptPreview), 2);
        QCOMPARE(awaitTask(service.create("m1", "wrong"))->id, QStringLiteral("m2"));
        awaitTask(service.preview("m1"));
        // The successful create dropped the counts, so a third request goes out. Only the two
        // replies above were scripted for this path, and the check is therefore on the count, not
        // on the content.
        QCOMPARE(world_->sent("GET", kReattemptPreview), 3);
        bool unreadable = false;
        try {
            ReattemptPreview::fromJson(Json::parse(R"({"success":true,"preview":{"counts":{"wrong":"4"}}})"));
        } catch (const json_kit::ModelReadError&) {
            unreadable = true;
        }
        QVERIFY(unreadable);
    }

    // The regenerate preview is kept until a successful create drops it. Each create below
    // therefore moves the next preview on to the next scripted reply: no strategy, then "harder",
    // then "drill_gaps".
    void regenerateOffer() {
        const QString path = QStringLiteral("/custom-module/m1/regenerate/preview");
        world_->net().on("GET", StudyWorld::path(path),
                         {Answer::json(200, R"({"success":true,"preview":{"attempt_count":2}})"),
                          Answer::json(200, R"({"success":true,"preview":{"strategy":"harder","can_regenerate":true,"improvement":-4}})"),
                          Answer::json(200, R"({"success":true,"preview":{"strategy":"drill_gaps"}})")});
        world_->net().on("POST", StudyWorld::path("/custom-module/m1/regenerate"), Answer::json(200, R"({"success":true,"custom_test":{"_id":"m9"}})"));
        CustomModuleRegenerateService service;
        const auto first = awaitTask(service.preview("m1"));
        // The reply names no strategy, which reads as "not_yet" and not as empty text.
        QCOMPARE(first->strategy, QStringLiteral("not_yet"));
        QVERIFY(!first->isMastery());
        awaitTask(service.preview("m1"));
        QCOMPARE(world_->sent("GET", path), 1);
        QCOMPARE(awaitTask(service.create("m1"))->id, QStringLiteral("m9"));
        const auto next = awaitTask(service.preview("m1"));
        // "harder" counts as a mastery follow-up; "not_yet" above and "drill_gaps" below do not.
        QVERIFY(next->isMastery() && next->canRegenerate);
        // An improvement may be negative, meaning a lower score, and must not be clamped to 0.
        QCOMPARE(next->improvement, qint64(-4));
        QCOMPARE(world_->sent("GET", path), 2);
        // A follow-up on the gaps is no mastery one.
        awaitTask(service.create("m1"));
        const auto gaps = awaitTask(service.preview("m1"));
        QCOMPARE(gaps->strategy, QStringLiteral("drill_gaps"));
        QVERIFY(!gaps->isMastery());
    }

    // Known error codes are turned into text for the user. An unknown code such as "gone" is still
    // an answer, but has no message, so the caller must cope with a refusal that explains nothing.
    void sharePreviews_data() {
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<bool>("answered");
        QTest::addColumn<std::optional<QString>>("message");
        using Msg = std::optional<QString>;
        QTest::newRow("expired") << Answer::json(200, R"({"success":false,"error":"expired"})") << true
                                 << Msg(QStringLiteral("This share has expired. Ask the sender to share again."));
        QTest::newRow("not found") << Answer::json(200, R"({"success":false,"error":"not_found"})") << true
                                   << Msg(QStringLiteral("Share link not found — it may have been revoked."));
        QTest::newRow("malformed") << Answer::json(200, R"({"success":false,"error":"invalid_share_id"})") << true
                                   << Msg(QStringLiteral("That link looks malformed."));
        QTest::newRow("other code") << Answer::json(200, R"({"success":false,"error":"gone"})") << true << Msg();
        // The same code that gives a message with status 200 is lost with status 410, because an
        // error status yields no result and the body is not used.
        QTest::newRow("expired, status 410") << Answer::json(410, R"({"success":false,"error":"expired"})") << false << Msg();
    }
    void sharePreviews() {
        QFETCH(Answer, answer);
        QFETCH(bool, answered);
        QFETCH(std::optional<QString>, message);
        world_->net().on("GET", StudyWorld::path("/custom-module/share/s1"), answer);
        const auto preview = awaitTask(CustomModuleShareService().preview("s1"));
        QCOMPARE(preview.has_value(), answered);
        if (!preview) return;
        QVERIFY(!preview->ok);
        QCOMPARE(preview->errorMessage, message);
        QVERIFY(preview->creatorName.isEmpty());
    }

    void shareContents() {
        // The same id is previewed three times and gets three different replies, which works only
        // because share previews are fetched anew on each call.
        world_->net().on("GET", StudyWorld::path("/custom-module/share/s1"),
                         {Answer::json(200, R"({"success":true,"share":{"testName":"Renal sprint","NumberOfQuestions":25,"per_question_seconds":45.9,
                                                "topics":[{"topic_name":""},{"topic_id":"t"},{"topic_name":"AKI"}],"shareId":"s1","viewed_count":3}})"),
                          Answer::json(200, R"({"success":true,"share":{}})"), Answer::json(200, R"({"success":true,"share":{"viewed_count":"3"}})")});
        world_->net().on("POST", StudyWorld::path("/custom-module/share"), Answer::json(200, R"({"success":true,"expires_at":"2027-03-18"})"));
        CustomModuleShareService service;
        const auto full = awaitTask(service.preview("s1"));
        QCOMPARE(full->creatorName, QStringLiteral("A study partner"));
        QCOMPARE(full->topics, QStringList{QStringLiteral("AKI")});
        // 45.9 seconds is cut to 45, not rounded to 46.
        QCOMPARE(full->perQuestionSeconds, std::optional<qint64>(45));
        const auto bare = awaitTask(service.preview("s1"));
        // An empty share object is still a success, and a missing time per question stays absent,
        // so it cannot be mistaken for 0 seconds.
        QVERIFY(bare->ok && !bare->perQuestionSeconds);
        QVERIFY(!awaitTask(service.preview("s1")));  // a count as text is a broken reply
        QCOMPARE(world_->sent("GET", "/custom-module/share/s1"), 3);  // nothing kept
        const auto made = awaitTask(service.create("m1"));
        // The reply has an expiry date but no share id. That still counts as made, so a caller has
        // to check the id before building a link from it.
        QVERIFY(made->ok && made->shareId.isEmpty());
        const QStringList hosts = AppBuildSettings::webHosts();
        // Guards the first() below, which must not be called on an empty list; the public link
        // uses the first configured host.
        QVERIFY(!hosts.isEmpty());
        QCOMPARE(CustomModuleShareService::shareUrl("shr-12"), QStringLiteral("https://") + hosts.first() + QStringLiteral("/m/shr-12"));
    }


    // A share id from a link travels as one percent-encoded segment, in the share paths and in
    // the public link; an empty id sends nothing and reads as the malformed link.
    void shareIdsInPaths_data() {
        QTest::addColumn<QString>("shareId");
        QTest::addColumn<QString>("segment");
        QTest::newRow("plain") << "shr-12" << "shr-12";
        // Left unencoded, the slash would split the id into two path segments. In the next row "?"
        // and "#" would cut the path short by starting a query or a fragment.
        QTest::newRow("slash and space") << "a/b c" << "a%2Fb%20c";
        QTest::newRow("query and fragment") << "x?y#z" << "x%3Fy%23z";
        QTest::newRow("dot inside") << "a.b" << "a.b";
    }
    void shareIdsInPaths() {
        QFETCH(QString, shareId);
        QFETCH(QString, segment);
        world_->net().setFallback(Answer::json(200, R"({"success":false,"error":"not_found"})"));
        CustomModuleShareService service;
        awaitTask(service.preview(shareId));
        awaitTask(service.importShare(shareId));
        // Exactly two requests, so the indexes 0 and 1 below are valid, and they follow the order
        // of the awaited calls: preview, then import.
        QCOMPARE(world_->net().requests.size(), 2);
        const QString root = StudyWorld::path(QStringLiteral("/custom-module/share/"));
        // Compared in the fully encoded form, since decoding would turn "a%2Fb%20c" back into "a/b
        // c" and hide a difference.
        QCOMPARE(world_->net().requests[0].url.path(QUrl::FullyEncoded), root + segment);
        QCOMPARE(world_->net().requests[1].url.path(QUrl::FullyEncoded), root + segment + QStringLiteral("/import"));
        QVERIFY(CustomModuleShareService::shareUrl(shareId).startsWith(QStringLiteral("https://")));
        QVERIFY(CustomModuleShareService::shareUrl(shareId).endsWith(QStringLiteral("/m/") + segment));
    }
    void idsNamingNoShareSendNothing_data() {
        QTest::addColumn<QString>("shareId");
        QTest::newRow("empty") << "";
        // As whole path segments "." and ".." mean the current and the parent level, so they
        // cannot name a share. Percent-encoding would not help, because the dot is an unreserved
        // character. A dot inside a longer id, as in "a.b", is fine.
        QTest::newRow("dot") << ".";
        QTest::newRow("dots") << "..";
    }
    void idsNamingNoShareSendNothing() {
        QFETCH(QString, shareId);
        CustomModuleShareService service;
        // The link is still built, but nothing follows "/m/".
        QVERIFY(CustomModuleShareService::shareUrl(shareId).endsWith(QStringLiteral("/m/")));
        // The refusal is made locally as a real result with ok false, so callers can show its
        // message as they would for a reply from the server.
        const auto preview = awaitTask(service.preview(shareId));
        QVERIFY(preview && !preview->ok);
        QCOMPARE(preview->errorMessage, std::optional<QString>(QStringLiteral("That link looks malformed.")));
        const auto imported = awaitTask(service.importShare(shareId));
        QVERIFY(imported && !imported->ok);
        QCOMPARE(world_->net().requests.size(), 0);
    }

    // The template list is held once an answer succeeded (an empty one too), never after a failure.
    void templateList() {
        // Refusal, unreadable body, then success. The first two both come out as an empty list and
        // are not kept, which is why the third call still sends a request and gets the templates.
        world_->net().on("GET", StudyWorld::path(kTemplates),
                         {Answer::json(200, R"({"success":false})"), Answer::json(200, "not json"),
                          Answer::json(200, R"({"success":true,"templates":[{"id":1,"name":"Rapid","question_count":9,"config":{"question_count":30},
                                                "needs":["topic"]},"x"]})")});
        CustomModuleTemplatesService service;
        QVERIFY(awaitTask(service.list()).isEmpty());
        QVERIFY(awaitTask(service.list()).isEmpty());
        const QList<CustomModuleTemplate> list = awaitTask(service.list());
        // The entry "x" is skipped, leaving one template. Its numeric id 1 becomes the text "1",
        // and the missing icon falls back to "star".
        QCOMPARE(list.size(), 1);
        QCOMPARE(list[0].id, QStringLiteral("1"));
        QCOMPARE(list[0].iconHint, QStringLiteral("star"));
        // The count appears twice in the reply, and the one inside config wins: 30, not the 9
        // beside the name.
        QCOMPARE(list[0].questionCount, qint64(30));
        QVERIFY(list[0].needsPicking());
        const int sent = world_->sent("GET", kTemplates);
        QCOMPARE(awaitTask(service.list()).size(), 1);
        QCOMPARE(world_->sent("GET", kTemplates), sent);

        // A success without a templates key counts as an empty list, and this one is kept, unlike
        // the empty lists after a failure.
        world_->net().on("GET", StudyWorld::path(kTemplates), Answer::json(200, R"({"success":true})"));
        CustomModuleTemplatesService empty;
        QVERIFY(awaitTask(empty.list()).isEmpty());
        QVERIFY(awaitTask(empty.list()).isEmpty());
        // Two calls by the second service add one request. That it sent one at all shows the kept
        // list belongs to a service instance; the first service still holds its own.
        QCOMPARE(world_->sent("GET", kTemplates), sent + 1);
    }

    // Keys a template carries but the client does not keep must still have their form.
    void templateForms_data() {
        // Each reply here is valid JSON, so a row that is not read fails in the template reader
        // and not in the parser.
        QTest::addColumn<QString>("tmpl");
        QTest::addColumn<bool>("read");
        QTest::newRow("well formed") << R"({"id":"a","requires_attempt_history":true,"config":{"timer_mode":"per_question","per_question_seconds":45}})"
                                     << true;
        QTest::newRow("history flag as text") << R"({"id":"a","requires_attempt_history":"yes"})" << false;
        QTest::newRow("order as a number") << R"({"id":"a","config":{"question_order":3}})" << false;
        QTest::newRow("seconds as text") << R"({"id":"a","config":{"per_question_seconds":"45"}})" << false;
        // A list in place of the config object makes the template unreadable; it is not treated as
        // a template without settings.
        QTest::newRow("config not an object") << R"({"id":"a","config":[]})" << false;
    }
    void templateForms() {
        QFETCH(QString, tmpl);
        QFETCH(bool, read);
        // Any standard exception counts as unreadable, whatever its type, because the rows only
        // tell apart reading from not reading.
        bool ok = true;
        try {
            (void)CustomModuleTemplate::fromJson(Json::parse(tmpl.toStdString()));
        } catch (const std::exception&) {
            ok = false;
        }
        QCOMPARE(ok, read);
    }

private:
    // Owned by the fixture and replaced for each test or data row; it is null before init() and
    // after cleanup().
    std::unique_ptr<StudyWorld> world_;
};

REGISTER_TEST(CustomModuleServicesTest);
#include "custom_module_services_test.moc"
