/*
 * Tests the services behind a solved question's related material, mostly with canned replies and
 * at the end against a real sandbox process. As with the insight services, a request count shows
 * whether memory or the network answered, but the rule differs: only successful answers are kept,
 * so a failure is asked again. Keys combine account, collection and question id. The sandbox test
 * points the API root at its own server through an environment variable, so the service roots have
 * to be reloaded after each change of it.
 */
#include <QTest>

#include "app/helpers/http/resilient_http_shim.h"
#include "app/helpers/service_roots.h"
#include "app/services/solution_review/concept_progress_service.h"
#include "app/services/solution_review/related_content_service.h"
#include "tests/app/study_services/study_world.h"
#include "tests/support/sandbox_process.h"
#include "tests/support/test_registry.h"

using namespace study_testing;
using testing_support::awaitTask;
using Answer = testing_support::FakeTransport::Answer;

namespace {
const QString kRelated = QStringLiteral("/solution-review/question/q1/related-content");
const QString kPrereq = QStringLiteral("/solution-review/question/q1/prerequisites");
const QString kSimilar = QStringLiteral("/solution-review/question/q1/similar");
const QString kId = QStringLiteral("q1");
// The collection is not part of the counted path: a fetch for another collection of q1 still
// counts under the same constant, which the memory test below relies on.
const QString kBank = QStringLiteral("question");
}  // namespace

// The related notes and lectures, the prerequisite concepts and the similar questions of a
// solved question: how replies read, what is kept (per account, only successes) and what is
// dropped at sign-out.
class RelatedContentTest : public QObject {
    Q_OBJECT
    std::unique_ptr<StudyWorld> world_;

private slots:
    void init() {
        world_ = std::make_unique<StudyWorld>();
        // No test in this class measures an exact age, so the clock may run on by itself, unlike
        // in the time-to-live test of the insight cards.
        world_->clock().setAutoAdvance(true);
    }
    void cleanup() { world_.reset(); }

    void relatedContentReplies_data() {
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<bool>("present");
        QTest::addColumn<int>("videos");
        QTest::addColumn<QString>("noteTier");
        // These replies carry their lists beside "success", without the "data" wrapper of the
        // insight cards.
        const auto json = [](const char* text) { return Answer::json(200, text); };
        // The 7 and the "x" are skipped, which leaves one note and one moment. The note names no
        // match_tier and so gets "same_topic".
        QTest::newRow("full") << json(R"({"success":true,"notes":[{"title":"Notes","_id":"n"},7],
            "videos":[{"title":"STEMI","match_tier":"same_concept","matched_timestamps":[{"time":"02:10","matched_concept":"Right ventricle"},"x"]}]})")
                              << true << 1 << "same_topic";
        // Missing lists read as empty ones, and the reply still counts as an answer that is kept.
        QTest::newRow("nothing related") << json(R"({"success":true})") << true << 0 << "";
        QTest::newRow("not a success") << json(R"({"success":false,"notes":[]})") << false << 0 << "";
        QTest::newRow("videos not a list") << json(R"({"success":true,"videos":{"title":"x"}})") << false << 0 << "";
        // One lecture with unreadable moments refuses the whole reply, not just that lecture.
        QTest::newRow("moments not a list") << json(R"({"success":true,"videos":[{"matched_timestamps":"02:10"}]})") << false << 0 << "";
        QTest::newRow("not json") << json("<html>") << false << 0 << "";
        // The status decides before the body: a 500 is a failure even when the body says success.
        QTest::newRow("server error") << Answer::json(500, R"({"success":true})") << false << 0 << "";
    }
    void relatedContentReplies() {
        QFETCH(Answer, answer);
        QFETCH(bool, present);
        QFETCH(int, videos);
        QFETCH(QString, noteTier);
        world_->net().on("GET", StudyWorld::path(kRelated), answer);
        RelatedContentService service;
        const auto result = awaitTask(service.fetch(kBank, kId));
        QCOMPARE(result.has_value(), present);
        if (result) {
            QCOMPARE(result->videos.size(), videos);
            // A null QString equals an empty one, so rows without notes match the "" of the table.
            QCOMPARE(result->notes.isEmpty() ? QString() : result->notes.first().matchTier, noteTier);
            if (videos) QCOMPARE(result->videos.first().matchedTimestamps.size(), 1);
        }
        // Only an answer is kept: a failure asks again on the next visit.
        const int before = world_->sent("GET", kRelated);
        awaitTask(service.fetch(kBank, kId));
        // Presence and an unchanged count must go together. Comparing for equality, not for one
        // more request, leaves room for retries of a failed call.
        QCOMPARE(world_->sent("GET", kRelated) == before, present);
    }

    void similarCountsDropFractions_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QList<int>>("figures");  // total, attempted, correct
        QTest::newRow("fraction dropped") << QByteArray(R"({"success":true,"total":12.9,"user_summary":{"attempted":3.5,"correct":2}})")
                                          << QList<int>{12, 3, 2};
        // A total given as text reads as 0 and does not refuse the reply, unlike the insight
        // distribution, where numeric text is accepted.
        QTest::newRow("total as text") << QByteArray(R"({"success":true,"total":"12"})") << QList<int>{0, 0, 0};
        QTest::newRow("no summary") << QByteArray(R"({"success":true,"total":4})") << QList<int>{4, 0, 0};
    }
    void similarCountsDropFractions() {
        QFETCH(QByteArray, body);
        QFETCH(QList<int>, figures);
        world_->net().on("GET", StudyWorld::path(kSimilar), Answer::json(200, body));
        SimilarMCQsService service;
        const auto result = awaitTask(service.fetch(kBank, kId));
        // Odd or missing figures never cost the result itself: all three rows expect one.
        QVERIFY(result);
        QCOMPARE((QList<int>{result->total, result->attempted, result->correct}), figures);
    }

    // Notes and lectures keep what the reader and the player open them by; the similar questions
    // keep their ids, tier by tier, each once.
    void itemsKeepWhatOpensThem() {
        const RelatedContentResult related = RelatedContentResult::fromJson(Json::parse(R"({"success":true,
            "notes":[{"_id":"n1","title":"Notes","content_url":"/media/pdf/n1.pdf"},{"title":"No id"}],
            "videos":[{"_id":"v1","title":"STEMI","video_url":"/media/video/v1.mp4"}]})"));
        QCOMPARE(related.notes[0].id, QStringLiteral("n1"));
        QCOMPARE(related.notes[0].contentUrl, QStringLiteral("/media/pdf/n1.pdf"));
        // A note without an id stays in the list with empty fields, so whoever opens notes has to
        // check for that.
        QVERIFY(related.notes[1].id.isEmpty() && related.notes[1].contentUrl.isEmpty());
        QCOMPARE(related.videos[0].id, QStringLiteral("v1"));
        QCOMPARE(related.videos[0].videoUrl, QStringLiteral("/media/video/v1.mp4"));

        const SimilarMCQsResult similar = SimilarMCQsResult::fromJson(Json::parse(R"({"success":true,"total":4,
            "tiers":{"same_concept":[{"_id":"a"},{"_id":"b"}],"super_concept":"x","same_subcategory":[{"_id":"b"},{"text":"no id"},7,{"_id":"c"}]}})"));
        // The first tier gives a and b. The "x" is no list, the second b is a repeat, and the
        // entry without an id and the 7 are passed over, so only c is added. The total of 4 plays
        // no part in this.
        QCOMPARE(similar.questionIds, (QStringList{"a", "b", "c"}));
        // Tiers that arrive as a list instead of an object give no ids, but no failure either.
        QVERIFY(SimilarMCQsResult::fromJson(Json::parse(R"({"total":2,"tiers":[]})")).questionIds.isEmpty());
    }

    void prerequisitesKeepNamedConceptsAndOnlyAnswers() {
        // The answers are served in turn: the first request is refused, the second gets the
        // concepts.
        world_->net().on("GET", StudyWorld::path(kPrereq),
                         QList<Answer>{Answer::json(200, R"({"success":false})"),
                                       Answer::json(200, R"({"success":true,"prerequisites":[
                                           {"concept":{"_id":"c1","name":"Coronary anatomy"},"edge_kind":"prereq","weight":0.8,"support_count":41.7},
                                           {"concept":{"name":"ECG leads"}},
                                           {"edge_kind":"prereq"}, 3]})")});
        RelatedContentService service;
        QVERIFY(awaitTask(service.fetchPrerequisites(kBank, kId)).isEmpty());  // refused: nothing, and not kept
        // Reaching the second answer proves that the refusal was not stored. The caller cannot
        // tell refusal from "none" by the value, as both are an empty list.
        const QList<PrerequisiteConcept> concepts = awaitTask(service.fetchPrerequisites(kBank, kId));
        // Four entries came in; the one without a concept and the 3 are skipped.
        QCOMPARE(concepts.size(), 2);
        QCOMPARE(concepts[0].edgeKind, QStringLiteral("prereq"));
        QCOMPARE(concepts[0].supportCount, 41);
        // A concept without edge_kind is taken as "co_occur".
        QCOMPARE(concepts[1].edgeKind, QStringLiteral("co_occur"));
        const int asked = world_->sent("GET", kPrereq);
        QCOMPARE(awaitTask(service.fetchPrerequisites(kBank, kId)).size(), 2);
        QCOMPARE(world_->sent("GET", kPrereq), asked);

        // A concept of the wrong kind makes the whole reply unreadable.
        world_->net().on("GET", StudyWorld::path(kPrereq),
                         Answer::json(200, R"({"success":true,"prerequisites":[{"concept":{"name":5}}]})"));
        // Asks under the other collection because the answer for kBank is already kept and would
        // be returned without reading the new reply.
        QVERIFY(awaitTask(service.fetchPrerequisites(QStringLiteral("masterquestion"), kId)).isEmpty());
    }

    // The count goes 1 after two equal fetches, 2 for another collection, 3 for another account
    // and 4 after clearAll, then stays at 4 once signed out.
    void keptPerAccountCollectionAndDroppedAtSignOut() {
        world_->net().on("GET", StudyWorld::path(kSimilar), Answer::json(200, R"({"success":true,"total":5,"user_summary":{"attempted":2}})"));
        SimilarMCQsService service;
        awaitTask(service.fetch(kBank, kId));
        awaitTask(service.fetch(kBank, kId));
        QCOMPARE(world_->sent("GET", kSimilar), 1);
        awaitTask(service.fetch(QStringLiteral("masterquestion"), kId));
        QCOMPARE(world_->sent("GET", kSimilar), 2);
        // Another student on this computer never sees the first one's record.
        world_->signIn(QStringLiteral("tok-2"));
        awaitTask(service.fetch(kBank, kId));
        QCOMPARE(world_->sent("GET", kSimilar), 3);
        service.clearAll();
        awaitTask(service.fetch(kBank, kId));
        QCOMPARE(world_->sent("GET", kSimilar), 4);
        // Signed out: nothing is asked.
        world_->signOut();
        // q2 was not fetched before, so no earlier answer could be returned for it.
        QVERIFY(!awaitTask(service.fetch(kBank, QStringLiteral("q2"))));
        QCOMPARE(world_->sent("GET", kSimilar), 4);
    }

    // The sandbox answers for a seeded question, from its lectures and bank, and the student's concepts.
    void sandboxAnswersAroundASeededQuestion() {
        world_->useRealNetwork();
        testing_support::SandboxProcess sandbox;
        QVERIFY(sandbox.start());
        // Remembered so that the variable can be put back at the end; a null value means it was
        // not set.
        const QByteArray oldRoot = qgetenv("PELSKORA_API_ROOT");
        qputenv("PELSKORA_API_ROOT", sandbox.apiRoot().toString().toUtf8());
        // The new root takes effect only once the roots are read again, so this has to come before
        // any service is asked.
        ServiceRoots::reload();
        // Logs in through the shim directly, since the services need the token that this reply
        // brings.
        const HttpReply reply = awaitTask(resilient_http_shim::send(
            "POST", QUrl(sandbox.baseUrl().toString() + QStringLiteral("/api/user/LoginWithOtp")),
            HttpHeaders{{"Content-Type", "application/json"}}, R"({"email":"demo.student@pelskora.test","userOTP":"1234"})"));
        world_->signIn(json_kit::textForm(json_kit::valueAt(json_kit::parse(reply.body), "token")));

        RelatedContentService related;
        const auto content = awaitTask(related.fetch(kBank, QStringLiteral("q-card-001")));
        QVERIFY(content && !content->videos.isEmpty());
        QCOMPARE(content->videos.first().matchTier, QStringLiteral("same_concept"));
        QVERIFY(!content->videos.first().id.isEmpty() && !content->videos.first().videoUrl.isEmpty());
        QVERIFY(!content->videos.first().matchedTimestamps.isEmpty());
        const auto concepts = awaitTask(related.fetchPrerequisites(QStringLiteral("masterquestion"), QStringLiteral("q-card-001")));
        QVERIFY(!concepts.isEmpty());
        QCOMPARE(concepts.first().edgeKind, QStringLiteral("prereq"));
        SimilarMCQsService similar;
        const auto figures = awaitTask(similar.fetch(kBank, QStringLiteral("q-card-001")));
        QVERIFY(figures && figures->total > 0);
        // In the seeded data every similar question has an id and appears once, so the number of
        // ids equals the total.
        QCOMPARE(figures->questionIds.size(), figures->total);
        QVERIFY(!awaitTask(related.fetch(kBank, QStringLiteral("no-such-question"))));
        // Concept progress answers for the student, and a drill set holds unseen questions of the topic.
        ConceptProgressService concepts2;
        QVERIFY(awaitTask(concepts2.fetch()));
        const QStringList drill = awaitTask(concepts2.drillQuestionIds({QStringLiteral("concept-top-card-acs")}));
        QVERIFY(drill.contains(QStringLiteral("q-card-001")));

        // A variable that was not set before is removed again, not left as an empty one, and the
        // reload makes the roots follow.
        if (oldRoot.isNull()) qunsetenv("PELSKORA_API_ROOT");
        else qputenv("PELSKORA_API_ROOT", oldRoot);
        ServiceRoots::reload();
    }
};

REGISTER_TEST(RelatedContentTest);
#include "related_content_test.moc"
