#include <QTest>

#include "app/services/enrichment/illustration_lookup_service.h"
#include "tests/app/study_services/study_world.h"
#include "tests/support/test_registry.h"

using namespace study_testing;
using testing_support::awaitTask;
using Answer = testing_support::FakeTransport::Answer;

namespace {
const QString kLookup = QStringLiteral("/illustrations/lookup");

Json item(const char* scope, const char* id, const char* topicKey, const char* landscape) {
    Json out{{"ref", {{"scope", scope}, {"id", id}}}, {"landscape_url", landscape}, {"portrait_url", ""}, {"dominant_color", "#112233"}};
    if (topicKey) out["topic_key"] = topicKey;
    return out;
}

QList<IllustrationRef> chapters(const QStringList& ids) {
    QList<IllustrationRef> refs;
    for (const QString& id : ids) refs.append({IllustrationScope::chapter, id});
    return refs;
}
}  // namespace

// The covers of list screens: one batch request for the refs the memory does not hold, what a
// reply adds to the memory (only items keyed "<scope>-<id>" are found again), and the answers
// that leave only the memory's (no sign-in, a refused reply, not a success).
class IllustrationLookupTest : public QObject {
    Q_OBJECT
    std::unique_ptr<StudyWorld> world_;

private slots:
    void init() {
        world_ = std::make_unique<StudyWorld>();
        world_->signIn();
    }
    void cleanup() { world_.reset(); }

    void oneBatchThenTheMemory() {
        world_->net().on("POST", StudyWorld::path(kLookup),
                         StudyWorld::ok({{"success", true},
                                         {"items", {item("chapter", "p1", "chapter-p1", "https://cdn.test/p1.png"),
                                                    item("chapter", "p2", nullptr, "https://cdn.test/p2.png"), {{"ref", {{"id", ""}}}}}}}));
        IllustrationLookupService service;
        const auto first = awaitTask(service.lookupMany(chapters({"p1", "p2", "p3"})));
        QCOMPARE(first.size(), 2);
        QCOMPARE(first.value("p1").landscape_url, QStringLiteral("https://cdn.test/p1.png"));
        QCOMPARE(first.value("p2").dominant_color, QStringLiteral("#112233"));
        QVERIFY(!first.contains("p3"));
        QCOMPARE(world_->sent("POST", kLookup), 1);
        const Json body = json_kit::parse(world_->net().requests.last().body);
        QCOMPARE(QString::fromStdString(body.dump()), QStringLiteral(R"({"refs":[{"scope":"chapter","id":"p1"},{"scope":"chapter","id":"p2"},{"scope":"chapter","id":"p3"}]})"));
        QCOMPARE(world_->net().requests.last().headers.value("Authorization"), QByteArray("tok-1"));

        // p1 is answered from the memory; p2 came without a topic key, so it is asked again.
        const auto again = awaitTask(service.lookupMany(chapters({"p1"})));
        QCOMPARE(again.value("p1").landscape_url, QStringLiteral("https://cdn.test/p1.png"));
        QCOMPARE(world_->sent("POST", kLookup), 1);
        awaitTask(service.lookupMany(chapters({"p1", "p2"})));
        QCOMPARE(world_->sent("POST", kLookup), 2);
        QCOMPARE(QString::fromStdString(json_kit::parse(world_->net().requests.last().body).dump()),
                 QStringLiteral(R"({"refs":[{"scope":"chapter","id":"p2"}]})"));

        // The memory is keyed by scope too: the topic p1 is a different node.
        awaitTask(service.lookupMany({{IllustrationScope::topic, "p1"}}));
        QCOMPARE(world_->sent("POST", kLookup), 3);
        QVERIFY(awaitTask(service.lookupMany({})).isEmpty());
        QCOMPARE(world_->sent("POST", kLookup), 3);
    }

    // The server may write ids as numbers: their text form is the node id and the memory key.
    void numericIdsReadAsText() {
        world_->net().on("POST", StudyWorld::path(kLookup),
                         StudyWorld::ok({{"success", true},
                                         {"items", {{{"ref", {{"id", 42}}}, {"topic_key", "chapter-42"}, {"portrait_url", "https://cdn.test/42.png"}},
                                                    {{"ref", {{"id", 43}}}, {"dominant_color", "#101010"}}}}}));
        IllustrationLookupService service;
        const auto found = awaitTask(service.lookupMany(chapters({"42", "43"})));
        QVERIFY(found.value("42").hasUrl());
        QVERIFY(found.contains("43") && !found.value("43").hasUrl());
        QVERIFY(awaitTask(service.lookupOne({IllustrationScope::chapter, "42"})));
        QCOMPARE(world_->sent("POST", kLookup), 1);
    }

    // Answers that add nothing: the map holds what the memory knew, and nothing fails.
    void answersThatAddNothing_data() {
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<int>("requests");
        const QByteArray good = R"({"success":true,"items":[{"ref":{"id":"p2"},"landscape_url":"x"}]})";
        QTest::newRow("signed out") << false << Answer::json(200, good) << 0;
        QTest::newRow("refused") << true << Answer::json(403, good) << 1;
        QTest::newRow("not a success") << true << Answer::json(200, R"({"success":"true","items":[{"ref":{"id":"p2"}}]})") << 1;
        QTest::newRow("items not a list") << true << Answer::json(200, R"({"success":true,"items":{"ref":{"id":"p2"}}})") << 1;
        QTest::newRow("not json") << true << Answer::json(200, "<html>") << 1;
    }
    void answersThatAddNothing() {
        QFETCH(bool, signedIn);
        QFETCH(Answer, answer);
        QFETCH(int, requests);
        world_->net().on("POST", StudyWorld::path(kLookup),
                         QList<Answer>{StudyWorld::ok({{"success", true}, {"items", {item("chapter", "p1", "chapter-p1", "https://cdn.test/p1.png")}}}),
                                       answer});
        IllustrationLookupService service;
        awaitTask(service.lookupMany(chapters({"p1"})));
        if (!signedIn) world_->signOut();
        const auto found = awaitTask(service.lookupMany(chapters({"p1", "p2"})));
        QCOMPARE(found.keys(), QStringList{"p1"});
        QCOMPARE(world_->sent("POST", kLookup), 1 + requests);
        const auto one = awaitTask(service.lookupOne({IllustrationScope::chapter, "p1"}));  // from the memory
        QVERIFY(one && one->hasUrl());
        QCOMPARE(world_->sent("POST", kLookup), 1 + requests);
    }
};

REGISTER_TEST(IllustrationLookupTest);
#include "illustration_lookup_test.moc"
