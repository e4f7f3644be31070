/*
 * Checks which odd JSON values the chat models absorb and which ones fail the read. Missing or
 * unusable scalars fall back to defaults, while wrong shapes in certain nested members throw
 * ModelReadError. The table-driven tests parse a row's JSON, read one model and compare its
 * fields; the others cover a stored message, appended text, usage figures, preferences and dates.
 * No test leaves state behind for another.
 */
#include <QTest>

#include "app/models/duzeri_models.h"
#include "tests/app/models/round_trip_cases.h"
#include "tests/support/test_registry.h"

using namespace model_tests;

namespace {
Json parseDuzeri(const QString& text) { return Json::parse(text.toStdString()); }
}  // namespace

class DuzeriModelsTest : public QObject {
    Q_OBJECT
private slots:
    // No row sets the context kind, the pinned flag or the archived flag, so the test body expects
    // the same defaults for them in each row.
    void chatDefaultsAndIds_data() {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("title");
        QTest::addColumn<qint64>("total");
        QTest::newRow("empty") << "{}" << "" << "New chat" << qint64(0);
        // A null _id counts as absent, so the read moves on to id. The next row shows that a
        // numeric id is taken as its text, 42.
        QTest::newRow("id fallback") << R"({"_id": null, "id": "c-7", "title": "Shock"})" << "c-7" << "Shock" << qint64(0);
        QTest::newRow("numeric id") << R"({"id": 42})" << "42" << "New chat" << qint64(0);
        // A count is taken from text or from a JSON integer. A real is not, even a whole one: "7"
        // gives 7, while 7.0 in the next row falls back to 0.
        QTest::newRow("total as text") << R"({"total_messages": "7"})" << "" << "New chat" << qint64(7);
        QTest::newRow("total as whole real") << R"({"total_messages": 7.0})" << "" << "New chat" << qint64(0);
        QTest::newRow("total as integer") << R"({"total_messages": 12})" << "" << "New chat" << qint64(12);
    }
    void chatDefaultsAndIds() {
        QFETCH(QString, json);
        QFETCH(QString, id);
        QFETCH(QString, title);
        QFETCH(qint64, total);
        const auto chat = DuzeriChat::fromJson(parseDuzeri(json));
        QCOMPARE(chat.id, id);
        QCOMPARE(chat.title, title);
        QCOMPARE(chat.contextKind, QString("general"));
        QCOMPARE(chat.totalMessages, total);
        QVERIFY(!chat.pinned && !chat.archived);
    }

    void messageFromFixture() {
        const auto message = DuzeriMessage::fromJson(loadFixture("duzeri_message"));
        QCOMPARE(message.id, QString("msg-2"));
        QCOMPARE(message.images, QStringList({"https://media.example/ecg.png", "5"}));
        QCOMPARE(message.outputTokens, qint64(180));
        QCOMPARE(message.latencyMs, qint64(7));
        QCOMPARE(*message.userRating, qint64(4));
        QVERIFY(!message.error);
        QVERIFY(message.savedSnippet);
        // The size check comes first because first() must not be called on an empty list; QCOMPARE
        // leaves the test when the size differs.
        QCOMPARE(message.actions.size(), 1);
        QCOMPARE(message.actions.first()["kind"].get<std::string>(), std::string("flashcards"));
        QCOMPARE(message.createdAt->timeSpec(), Qt::UTC);
        // Qt::ISODate prints whole seconds and ends in Z for a UTC time, so the text pins the
        // instant and the zone together.
        QCOMPARE(message.createdAt->toString(Qt::ISODate), QString("2024-03-05T12:59:58Z"));
    }

    void lenientMessageValues_data() {
        QTest::addColumn<QString>("json");
        QTest::addColumn<qint64>("latency");
        QTest::addColumn<bool>("hasRating");
        QTest::addColumn<int>("images");
        // A rating must be a JSON number: the text "4" leaves it unset, so it stays distinct from
        // a rating of zero.
        QTest::newRow("rating as text") << R"({"user_rating": "4"})" << qint64(0) << false << 0;
        QTest::newRow("latency word") << R"({"latency_ms": "fast"})" << qint64(0) << false << 0;
        QTest::newRow("images as text") << R"({"images": "a.png"})" << qint64(0) << false << 0;
        // Latency is read more freely than the rating. Text with a hex prefix counts, so "0x10"
        // gives 1 * 16 + 0 = 16, while the word in the row above gives 0.
        QTest::newRow("rating number") << R"({"user_rating": 5, "latency_ms": "0x10"})" << qint64(16) << true << 0;
    }
    void lenientMessageValues() {
        QFETCH(QString, json);
        QFETCH(qint64, latency);
        QFETCH(bool, hasRating);
        QFETCH(int, images);
        const auto message = DuzeriMessage::fromJson(parseDuzeri(json));
        QCOMPARE(message.latencyMs, latency);
        QCOMPARE(message.userRating.has_value(), hasRating);
        QCOMPARE(message.images.size(), images);
        QCOMPARE(message.role, QString("assistant"));
    }

    // These shapes throw where others fall back. Images given as text read as an empty list, yet
    // actions given as text fail, and one element that is not an object fails weak_topics or modes
    // as a whole.
    void failingShapes_data() {
        QTest::addColumn<QString>("model");
        QTest::addColumn<QString>("json");
        QTest::newRow("actions as object") << "message" << R"({"actions": {"kind": "x"}})";
        QTest::newRow("actions as text") << "message" << R"({"actions": "none"})";
        QTest::newRow("weak topic not object") << "memory" << R"({"weak_topics": [{"topic": "a"}, 3]})";
        QTest::newRow("preferences as text") << "memory" << R"({"preferences": "concise"})";
        QTest::newRow("modes as object") << "prompts" << R"({"modes": {}})";
        QTest::newRow("mode element text") << "prompts" << R"({"modes": ["tutor"]})";
    }
    void failingShapes() {
        QFETCH(QString, model);
        QFETCH(QString, json);
        const Json value = parseDuzeri(json);
        // The word in the row selects the model, and each check runs for its own word alone, so a
        // row for another model needs its own line here.
        if (model == "message") QVERIFY_THROWS_EXCEPTION(json_kit::ModelReadError, DuzeriMessage::fromJson(value));
        if (model == "memory") QVERIFY_THROWS_EXCEPTION(json_kit::ModelReadError, DuzeriMemory::fromJson(value));
        if (model == "prompts") QVERIFY_THROWS_EXCEPTION(json_kit::ModelReadError, DuzeriQuickPrompts::fromJson(value));
    }

    // Appending returns a new message and leaves the receiver as it was, so earlier snapshots stay
    // valid: "Start" becomes "Start one", then "Start one,two", while start and first keep their
    // text. The id and images carry over.
    void streamingAppend() {
        const auto start = DuzeriMessage::fromJson(parseDuzeri(R"({"_id": "m1", "content": "Start", "images": ["a"]})"));
        const auto first = start.withAppendedText(" one");
        const auto second = first.withAppendedText(",two");
        QCOMPARE(second.content, QString("Start one,two"));
        QCOMPARE(first.content, QString("Start one"));
        QCOMPARE(start.content, QString("Start"));
        QCOMPARE(second.id, QString("m1"));
        QCOMPARE(second.images, start.images);
    }

    void usageAndPrompts() {
        // An absent or unreadable cap becomes 100, but a given 0 is kept, so zero must not be
        // treated as missing.
        QCOMPARE(DuzeriUsage::fromJson(Json::object()).cap, qint64(100));
        QCOMPARE(DuzeriUsage::fromJson(parseDuzeri(R"({"cap": "lots"})")).cap, qint64(100));
        QCOMPARE(DuzeriUsage::fromJson(parseDuzeri(R"({"cap": 0})")).cap, qint64(0));
        const auto empty = DuzeriUsage::empty();
        QCOMPARE(empty.used, qint64(0));
        QCOMPARE(empty.remaining, qint64(100));

        // Empty texts are dropped from personal, and a null list reads as empty. The mode is an
        // object because any other element would fail the read.
        const auto prompts = DuzeriQuickPrompts::fromJson(parseDuzeri(R"({"personal": ["a", ""], "suggested": null, "modes": [{"k": 1}]})"));
        QCOMPARE(prompts.personal, QStringList({"a"}));
        QVERIFY(prompts.suggested.isEmpty());

        const auto card = DuzeriFlashcard::fromJson(parseDuzeri(R"({"question": "Q", "answer": 12})"));
        QCOMPARE(card.answer, QString("12"));
        QCOMPARE(card.difficulty, QString("medium"));
    }

    void memoryAndPreferences() {
        const auto memory = DuzeriMemory::fromJson(parseDuzeri(R"({"weak_topics": [{"topic": "Shock"}], "notes": "NEET SS"})"));
        QCOMPARE(memory.weakTopics.size(), 1);
        // A weak topic without a count starts at one mistake, not zero.
        QCOMPARE(memory.weakTopics.first().mistakeCount, qint64(1));
        QCOMPARE(dump(memory.preferences.toJson()), dump(DuzeriPreferences::defaults().toJson()));
        // Text in place of the weak topic list is tolerated as no topics, unlike a list that
        // contains a non-object, which fails.
        QVERIFY(DuzeriMemory::fromJson(parseDuzeri(R"({"weak_topics": "none"})")).weakTopics.isEmpty());

        // Just a real JSON false turns a section off here. Null and the text "false" both leave
        // the default, which is true.
        const auto prefs = DuzeriPreferences::fromJson(
            parseDuzeri(R"({"tone": "concise", "show_pearls": null, "show_reference_section": "false", "show_examiner_view": false})"));
        QVERIFY(prefs.showPearls);
        QVERIFY(prefs.showReferenceSection);
        QVERIFY(!prefs.showExaminerView);
        // Compared as text, so the writer's key order matters: show_reference_section comes before
        // show_pearls although the input has them the other way round.
        QCOMPARE(dump(prefs.toJson()),
                 QString(R"({"tone":"concise","show_reference_section":true,"show_pearls":true,"show_examiner_view":false})"));
        // Read -> write -> read keeps the preferences.
        QCOMPARE(dump(DuzeriPreferences::fromJson(prefs.toJson()).toJson()), dump(prefs.toJson()));
    }

    void dates() {
        // Text that is not a date leaves the field unset and does not fail the read.
        QVERIFY(!DuzeriChat::fromJson(parseDuzeri(R"({"created_at": "yesterday"})")).createdAt);
        const auto chat = DuzeriChat::fromJson(parseDuzeri(R"({"last_activity_at": "2024-03-05T13:00:00.000Z"})"));
        QCOMPARE(chat.lastActivityAt->timeSpec(), Qt::UTC);
    }
};
REGISTER_TEST(DuzeriModelsTest);

#include "duzeri_models_test.moc"
