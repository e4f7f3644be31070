/*
 * Checks the flashcards client against a scripted transport and a clock moved by hand: which
 * requests it sends, how it reads replies, and how long it remembers them. Reads pass through a
 * memo kept per account and per path with its query, so many tests count requests to tell a
 * remembered answer from a new one. Writes go straight out, and a review also drops the remembered
 * figures it may have changed. The models are tested apart from the service too, by giving
 * fromJson() values of the right and the wrong kind.
 */
#include <QSignalSpy>
#include <QTest>

#include "app/core/app_scope.h"
#include "app/core/module_registry.h"
#include "app/services/flashcards/flashcards_service.h"
#include "app/services/progress/student_activity.h"
#include "app/services/storage/secure_token_store.h"
#include "tests/app/study_services/study_world.h"
#include "tests/support/test_metatypes.h"
#include "tests/support/test_registry.h"

namespace flashcards_registration {
// Declared here so that signOutForgetsTheMemo() can register the real module and get the service
// the way the app does.
void registerModule(ModuleRegistry& registry);
}

using namespace study_testing;
using testing_support::awaitTask;
using Answer = testing_support::FakeTransport::Answer;
using Fault = testing_support::FakeTransport::Fault;

namespace {
// Wraps the data in the envelope that the reads expect: success as a true boolean and the payload
// under "data".
Answer flashcardsOk(const Json& data) { return StudyWorld::ok(Json{{"success", true}, {"data", data}}); }
// One readable deck and a bare 7. The deck has no label and a fractional total, so the same data
// also tests the fallback to the topic and the cut to a whole number.
const Json kFlashcardsDecks = Json{{"decks", Json::array({Json{{"deck_id", "d1"}, {"topic", "Renal"}, {"total", 12.9}}, 7})}};
}  // namespace

class FlashcardsServiceTest : public QObject {
    Q_OBJECT
private slots:
    void init() { world_ = std::make_unique<StudyWorld>(); }
    void cleanup() { world_.reset(); }

    // A reply is remembered for under a minute, per path including its query.
    void memoLastsUnderAMinute_data() {
        QTest::addColumn<qint64>("gapMs");
        QTest::addColumn<int>("requests");
        // The limit itself is outside: after 59,000 ms the first reply still answers, after 60,000
        // ms a second request goes out.
        QTest::newRow("59 s") << qint64(59'000) << 1;
        QTest::newRow("60 s") << qint64(60'000) << 2;
    }
    void memoLastsUnderAMinute() {
        QFETCH(qint64, gapMs);
        QFETCH(int, requests);
        world_->net().on("GET", StudyWorld::path("/flashcards/smart-decks"), flashcardsOk(kFlashcardsDecks));
        FlashcardsService service;
        const QList<FlashcardDeck> first = awaitTask(service.smartDecks());
        QCOMPARE(first.size(), 1);  // the element that is not an object is skipped
        // The deck carries no label, so its topic is shown instead.
        QCOMPARE(first[0].label, QStringLiteral("Renal"));
        // 12.9 is cut to 12, not rounded to 13.
        QCOMPARE(first[0].total, 12);
        // Moves the test's clock only, so the row takes no real time.
        world_->clock().advance(gapMs);
        QCOMPARE(awaitTask(service.smartDecks()).size(), 1);
        QCOMPARE(world_->sent("GET", "/flashcards/smart-decks"), requests);
        const HttpRequest& sent = world_->net().requests.last();
        // The token is sent bare, with no scheme word before it.
        QVERIFY(sent.headers.value("Authorization") == "tok-1");
    }

    void limitsAreSeparatePaths() {
        world_->net().on("GET", StudyWorld::path("/flashcards/due"), flashcardsOk(Json{{"cards", Json::array()}}));
        FlashcardsService service;
        // Three calls but two requests: limit=20 and limit=50 are separate entries, and the third
        // call finds the first one's reply.
        awaitTask(service.due(20));
        awaitTask(service.due(50));
        awaitTask(service.due(20));
        QCOMPARE(world_->sent("GET", "/flashcards/due"), 2);
        // The last request is still the one for 50, which shows that the repeated 20 did not go
        // out.
        QCOMPARE(world_->net().requests.last().url.query(), QStringLiteral("limit=50"));
    }

    // A review refreshes the library figures; the due list may still come from the memo.
    void reviewRefreshesTheFigures() {
        world_->net().on("GET", StudyWorld::path("/flashcards/library"), flashcardsOk(Json{{"decks", Json::array()}, {"stats", {{"total", 3}}}}));
        world_->net().on("GET", StudyWorld::path("/flashcards/smart-decks"), flashcardsOk(kFlashcardsDecks));
        world_->net().on("GET", StudyWorld::path("/flashcards/due"), flashcardsOk(Json{{"cards", Json::array()}}));
        // The review itself fails here, yet the figures have to be asked for again: a failed call
        // does not prove that the server stored nothing.
        world_->net().on("POST", StudyWorld::path("/flashcards/review"), Answer::json(500, "{}"));
        FlashcardsService service;
        // These three calls fill the memo, so the counts at the end show which entries the review
        // dropped.
        QCOMPARE(awaitTask(service.library()).stats.total, 3);
        awaitTask(service.smartDecks());
        awaitTask(service.due(20));
        QVERIFY(!awaitTask(service.review("c1", "classic", "good", 4200)));
        const Json body = json_kit::parse(world_->net().requests.last().body);
        // The mode goes out as "mode_used" and the time in milliseconds.
        QVERIFY(body == (Json{{"card_id", "c1"}, {"rating", "good"}, {"mode_used", "classic"}, {"time_spent_ms", 4200}}));
        // The same three reads again: the library and the smart decks go back to the server, while
        // the due list is answered from the memo and stays at one request.
        awaitTask(service.library());
        awaitTask(service.smartDecks());
        awaitTask(service.due(20));
        QCOMPARE(world_->sent("GET", "/flashcards/library"), 2);
        QCOMPARE(world_->sent("GET", "/flashcards/smart-decks"), 2);
        QCOMPARE(world_->sent("GET", "/flashcards/due"), 1);
    }

    // Refusals and failures give the empty result and keep an older entry where it was.
    void failuresKeepTheOlderEntry_data() {
        QTest::addColumn<Answer>("answer");
        QTest::newRow("success false") << StudyWorld::ok(Json{{"success", false}, {"data", kFlashcardsDecks}});
        // The text "true" is not the boolean, and the reply counts as a refusal although its data
        // is good.
        QTest::newRow("success as text") << StudyWorld::ok(Json{{"success", "true"}, {"data", kFlashcardsDecks}});
        // The body is good; only 200 is accepted here, so another success status is treated as a
        // failure.
        QTest::newRow("status 201") << Answer::json(201, R"({"success":true,"data":{"decks":[]}})");
        QTest::newRow("data not an object") << StudyWorld::ok(Json{{"success", true}, {"data", Json::array()}});
        QTest::newRow("not JSON") << Answer::json(200, "<html>");
        QTest::newRow("connection") << Answer::fail(Fault::Connection);
        // In this row and the next the envelope is good and the fault lies inside the data. Such a
        // reply enters the memo before the decks are read from it, which is why the request count
        // differs at the end.
        QTest::newRow("decks not a list") << flashcardsOk(Json{{"decks", "none"}});
        QTest::newRow("total as text") << flashcardsOk(Json{{"decks", Json::array({Json{{"total", "3"}}})}});
    }
    void failuresKeepTheOlderEntry() {
        QFETCH(Answer, answer);
        const QString path = StudyWorld::path("/flashcards/smart-decks");
        // The first answer fills the memo and the second is the row's failure.
        world_->net().on("GET", path, QList<Answer>{flashcardsOk(kFlashcardsDecks), answer});
        FlashcardsService service;
        QCOMPARE(awaitTask(service.smartDecks()).size(), 1);
        // Exactly the memo's limit, so the next call has to ask and meets the row's answer.
        world_->clock().advance(60'000);
        // The caller gets an empty list, not the decks of the expired entry.
        QCOMPARE(awaitTask(service.smartDecks()).size(), 0);
        QCOMPARE(world_->sent("GET", "/flashcards/smart-decks"), 2);
        // A failure is never remembered: the next call asks again. A reply that arrived but cannot
        // be read is the path's newest reply and answers from the memo.
        const bool unreadable = QByteArray(QTest::currentDataTag()).contains("decks not") || QByteArray(QTest::currentDataTag()).contains("total");
        QCOMPARE(awaitTask(service.smartDecks()).size(), 0);
        // No time passes between the last two calls. After a plain failure the third call sends a
        // third request; after an unreadable reply the memo answers and the count stays at two.
        QCOMPARE(world_->sent("GET", "/flashcards/smart-decks"), unreadable ? 2 : 3);
    }

    // One account's replies never answer another's; sign-out forgets them all.
    void memoIsPerAccount() {
        world_->net().on("GET", StudyWorld::path("/flashcards/analytics"), flashcardsOk(Json{{"streak", 4}}));
        FlashcardsService service;
        QVERIFY(awaitTask(service.analytics()) == (Json{{"streak", 4}}));
        // The path is the same, but the account is not, so the entry made for tok-1 must not
        // answer and a second request is sent.
        world_->signIn("tok-2");
        awaitTask(service.analytics());
        QCOMPARE(world_->sent("GET", "/flashcards/analytics"), 2);
        world_->signOut();
        // Signed out, the call gives an empty object without a request, so the count below stays
        // at two.
        QVERIFY(awaitTask(service.analytics()) == Json::object());
        QCOMPARE(world_->sent("GET", "/flashcards/analytics"), 2);
        world_->signIn("tok-1");
        // Emptied by hand, so the third request follows whether or not tok-1's first reply was
        // still kept.
        service.clearAll();
        awaitTask(service.analytics());
        QCOMPARE(world_->sent("GET", "/flashcards/analytics"), 3);
    }

    // The app's service forgets the replies when the student signs out.
    void signOutForgetsTheMemo() {
        // The module is registered before the scope is asked for the service, since the scope
        // finds only what has been registered.
        StartupSteps steps;
        ModuleRegistry registry(steps);
        flashcards_registration::registerModule(registry);
        AppScope scope;
        FlashcardsService* service = scope.get<FlashcardsService>();
        QVERIFY(service);
        world_->net().on("GET", StudyWorld::path("/flashcards/analytics"), flashcardsOk(Json{{"streak", 4}}));
        awaitTask(service->analytics());
        awaitTask(service->analytics());
        // Two calls and one request: the memo works before the sign-out, so the second request
        // further down means something.
        QCOMPARE(world_->sent("GET", "/flashcards/analytics"), 1);
        // Clears the stored token the way a sign-out does. The student then returns with the same
        // token, so a change of account cannot explain the new request; the memo must have been
        // forgotten.
        awaitTask(SecureTokenStore::instance().clearAll());
        world_->signIn("tok-1");
        awaitTask(service->analytics());
        QCOMPARE(world_->sent("GET", "/flashcards/analytics"), 2);
    }

    // Ids and the query are encoded; a blank query sends nothing.
    void pathsAreEncoded() {
        // Answers any path, so one reply serves the search, the deck and the study calls. Its id
        // is a number and its page a fraction, to test how both are read.
        world_->net().setFallback(flashcardsOk(Json{{"cards", Json::array({Json{{"card_id", 5}, {"page_number", 12.7}}})}}));
        FlashcardsService service;
        // Three spaces count as no query: the result is empty and the transport sees nothing.
        QVERIFY(awaitTask(service.search("   ")).isEmpty());
        QVERIFY(world_->net().requests.isEmpty());
        const QList<Flashcard> found = awaitTask(service.search(" a&b "));
        QCOMPARE(found.size(), 1);
        // An id that comes as a number is kept as text.
        QCOMPARE(found[0].cardId, QStringLiteral("5"));
        QCOMPARE(found[0].pageNumber, std::optional<qint64>(12));
        // The reply has neither progress nor a card type, so the card reads as "new" and
        // "classic".
        QCOMPARE(found[0].status, QStringLiteral("new"));
        QCOMPARE(found[0].cardType, QStringLiteral("classic"));
        // The outer spaces are sent as typed, not trimmed. The "&" has to become %26, or it would
        // end the query text and start another parameter.
        QCOMPARE(world_->net().requests.last().url.query(QUrl::FullyEncoded), QStringLiteral("q=%20a%26b%20&limit=30"));
        const FlashcardDeckCards deck = awaitTask(service.deck("../x/y"));
        // The reply names no deck, so the id that was asked for is used.
        QCOMPARE(deck.deckId, QStringLiteral("../x/y"));
        // The slashes are encoded, so the id stays one path segment and ".." cannot climb to
        // another path. The fully encoded form is asked for because QUrl's path is decoded by
        // default.
        QCOMPARE(world_->net().requests.last().url.path(QUrl::FullyEncoded), StudyWorld::path("/flashcards/deck/..%2Fx%2Fy"));
        awaitTask(service.study("d 1", "cram&x"));
        QCOMPARE(world_->net().requests.last().url.path(QUrl::FullyEncoded), StudyWorld::path("/flashcards/deck/d%201/study"));
        // The mode is encoded like the query: without %26 the "x" would become a parameter of its
        // own.
        QCOMPARE(world_->net().requests.last().url.query(QUrl::FullyEncoded), QStringLiteral("mode=cram%26x&limit=25"));
    }

    void readsCards() {
        // Mixes kinds on purpose: a number among the headers, a fractional timestamp and a boolean
        // as the front text.
        const Json card{{"card_id", "c1"}, {"card_type", "table"}, {"headers", Json::array({"A", 2})}, {"rows", Json::array({Json::array({1})})},
                        {"timestamp", 90.9}, {"progress", {{"status", "mastered"}}}, {"front", true}};
        const Flashcard c = Flashcard::fromJson(card);
        // Text fields and header cells take other simple kinds and turn them into text, so 2 reads
        // as "2" and true as "true".
        QCOMPARE(c.headers, (QStringList{"A", "2"}));
        // Rows are kept as the JSON they came in, so the 1 stays a number, unlike the header
        // cells.
        QVERIFY(*c.rows == Json::array({Json::array({1})}));
        QCOMPARE(c.timestamp, std::optional<qint64>(90));
        QCOMPARE(c.status, QStringLiteral("mastered"));
        QCOMPARE(c.front, QStringLiteral("true"));
        QVERIFY(!c.labels);
        // Text where a list is expected makes the whole card unreadable, and so does text in a
        // number field on the next line; neither falls back to a default.
        QVERIFY_THROWS_EXCEPTION(json_kit::ModelReadError, Flashcard::fromJson(Json{{"headers", "A"}}));
        QVERIFY_THROWS_EXCEPTION(json_kit::ModelReadError, Flashcard::fromJson(Json{{"page_number", "12"}}));
        // With both given the label wins; the topic is used only without one.
        QCOMPARE(FlashcardDeck::fromJson(Json{{"label", "L"}, {"topic", "T"}}).label, QStringLiteral("L"));
    }

    // Every key lands in its own field: distinct values catch two rows swapped.
    void readsEveryField() {
        // Almost every text differs, so a swapped pair shows up as a mismatch. The card type is
        // left out, which is why "classic" is expected.
        const Flashcard c = Flashcard::fromJson(Json{{"card_id", "c9"}, {"family", "mcq"}, {"deck_id", "d4"}, {"deck_label", "Renal deck"},
                                                     {"topic", "Renal"}, {"front", "F"}, {"back", "B"}, {"image_url", "https://cdn.test/k.png"},
                                                     {"labels", Json::array({"cortex"})}, {"mcq_display_id", "Q-17"}, {"page_number", 4},
                                                     {"timestamp", 31}, {"progress", {{"status", "learning"}}}});
        // Compared as one list: a failure gives the index of the first difference, and the two
        // lists have to keep the same order.
        QCOMPARE(QStringList({c.cardId, c.cardType, c.family, c.deckId, c.deckLabel, c.topic, c.front, c.back, c.imageUrl, c.mcqDisplayId, c.status}),
                 QStringList({"c9", "classic", "mcq", "d4", "Renal deck", "Renal", "F", "B", "https://cdn.test/k.png", "Q-17", "learning"}));
        QVERIFY(*c.labels == Json::array({"cortex"}));
        QCOMPARE(c.pageNumber, std::optional<qint64>(4));
        QCOMPARE(c.timestamp, std::optional<qint64>(31));
        // A card with labels and no rows or headers: rows are absent, while headers are an empty
        // list.
        QVERIFY(!c.rows);
        QVERIFY(c.headers.isEmpty());
        // Progress that is not an object is passed over and the status stays "new"; it does not
        // make the card unreadable.
        QCOMPARE(Flashcard::fromJson(Json{{"progress", "mastered"}}).status, QStringLiteral("new"));

        // No label is given, so the topic "Renal" is expected in its place; 7.9 due cards are cut
        // to 7.
        const FlashcardDeck d = FlashcardDeck::fromJson(Json{{"deck_id", "d4"}, {"family", "notes"}, {"topic", "Renal"}, {"total", 40},
                                                             {"due_today", 7.9}, {"mastery_pct", 55}, {"icon", "kidney"}, {"description", "All of it"}});
        QCOMPARE(QStringList({d.deckId, d.family, d.label, d.icon, d.description}), QStringList({"d4", "notes", "Renal", "kidney", "All of it"}));
        QCOMPARE(QList<int>({d.total, d.dueToday, d.masteryPct}), QList<int>({40, 7, 55}));

        // Numbered 1 to 6 so that each figure can be told from the others. The negative share
        // shows that the cut goes towards zero: -7.5 becomes -7, not -8.
        const FlashcardStats st = FlashcardStats::fromJson(Json{{"total", 1}, {"mastered", 2}, {"learning", 3}, {"new_count", 4},
                                                                {"due_now", 5}, {"streak_days", 6}, {"mastery_pct", -7.5}});
        QCOMPARE(QList<int>({st.total, st.mastered, st.learning, st.newCount, st.dueNow, st.streakDays, st.masteryPct}),
                 QList<int>({1, 2, 3, 4, 5, 6, -7}));
        // An empty object is readable and equals the default figures, so a missing key is not an
        // error, only a wrong kind is.
        QVERIFY(FlashcardStats::fromJson(Json::object()) == FlashcardStats{});
    }

    // A number key holding another kind makes the record unreadable.
    void numberKeysRefuseOtherKinds_data() {
        QTest::addColumn<QString>("model");
        QTest::addColumn<QString>("key");
        // One row per number key, named after the model and the key. A number field added to a
        // model needs its key added to these lists.
        for (const char* key : {"total", "due_today", "mastery_pct"}) QTest::addRow("deck %s", key) << "deck" << key;
        for (const char* key : {"total", "mastered", "learning", "new_count", "due_now", "streak_days", "mastery_pct"})
            QTest::addRow("stats %s", key) << "stats" << key;
        for (const char* key : {"page_number", "timestamp"}) QTest::addRow("card %s", key) << "card" << key;
    }
    void numberKeysRefuseOtherKinds() {
        QFETCH(QString, model);
        QFETCH(QString, key);
        // The object holds this one key, with text that looks like a number. Missing keys do not
        // throw, so the exception has to come from this one.
        const Json bad{{key.toStdString(), "3"}};
        // Each row names one model, so one of these three checks runs.
        if (model == "deck") QVERIFY_THROWS_EXCEPTION(json_kit::ModelReadError, FlashcardDeck::fromJson(bad));
        if (model == "stats") QVERIFY_THROWS_EXCEPTION(json_kit::ModelReadError, FlashcardStats::fromJson(bad));
        if (model == "card") QVERIFY_THROWS_EXCEPTION(json_kit::ModelReadError, Flashcard::fromJson(bad));
    }

    // Each read goes to its own path with the token alone; each write adds the JSON type.
    void requestsAndHeaders_data() {
        // A word that requestsAndHeaders() turns into a call. A word it does not know makes no
        // call, and the row then fails at the count of one request.
        QTest::addColumn<QString>("op");
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("query");
        QTest::newRow("due") << "due" << QByteArray("GET") << "/flashcards/due" << "limit=20";
        QTest::newRow("smartDecks") << "smartDecks" << QByteArray("GET") << "/flashcards/smart-decks" << "";
        QTest::newRow("library") << "library" << QByteArray("GET") << "/flashcards/library" << "";
        // The limits in the query are the client's own for these calls: 200 cards for a deck, 25
        // for a study round and 30 for a search. Only the due list takes its limit from the
        // caller.
        QTest::newRow("deck") << "deck" << QByteArray("GET") << "/flashcards/deck/d4" << "limit=200";
        QTest::newRow("study") << "study" << QByteArray("GET") << "/flashcards/deck/d4/study" << "mode=cram&limit=25";
        QTest::newRow("search") << "search" << QByteArray("GET") << "/flashcards/search" << "q=loop&limit=30";
        QTest::newRow("analytics") << "analytics" << QByteArray("GET") << "/flashcards/analytics" << "";
        QTest::newRow("review") << "review" << QByteArray("POST") << "/flashcards/review" << "";
        QTest::newRow("create") << "create" << QByteArray("POST") << "/flashcards/create" << "";
        QTest::newRow("sendToVozaza") << "sendToVozaza" << QByteArray("POST") << "/flashcards/send-to-vozaza" << "";
        QTest::newRow("extract") << "extract" << QByteArray("POST") << "/flashcards/extract-from-image" << "";
    }
    void requestsAndHeaders() {
        QFETCH(QString, op);
        QFETCH(QByteArray, method);
        QFETCH(QString, path);
        QFETCH(QString, query);
        // Every path gets the same empty data, so a wrong path does not fail here; it is caught by
        // the path check below.
        world_->net().setFallback(flashcardsOk(Json::object()));
        FlashcardsService service;
        if (op == "due") awaitTask(service.due(20));
        if (op == "smartDecks") awaitTask(service.smartDecks());
        if (op == "library") awaitTask(service.library());
        if (op == "deck") awaitTask(service.deck("d4"));
        if (op == "study") awaitTask(service.study("d4", "cram"));
        if (op == "search") awaitTask(service.search("loop"));
        if (op == "analytics") awaitTask(service.analytics());
        if (op == "review") awaitTask(service.review("c1", "classic", "good", 10));
        // An empty draft is enough, since this test looks at the path and the headers and not at
        // the body.
        if (op == "create") awaitTask(service.createCard(FlashcardDraft{}));
        if (op == "sendToVozaza") awaitTask(service.sendToVozaza("d4"));
        if (op == "extract") awaitTask(service.extractFromImage("QUJD", "image/jpeg"));
        // One call gives one request, so last() below is the request under test.
        QCOMPARE(world_->net().requests.size(), 1);
        const HttpRequest& sent = world_->net().requests.last();
        QCOMPARE(sent.method, method);
        QCOMPARE(sent.url.path(), StudyWorld::path(path));
        QCOMPARE(sent.url.query(), query);
        QCOMPARE(sent.headers.value("Authorization"), QByteArray("tok-1"));
        // A header that was not set reads as an empty value, which is what the reads are expected
        // to have here.
        QCOMPARE(sent.headers.value("Content-Type"), method == "POST" ? QByteArray("application/json") : QByteArray());
    }

    // The card's body in its order, tags as a list, the OCR text only when given.
    void createBody() {
        world_->net().on("POST", StudyWorld::path("/flashcards/create"), flashcardsOk(Json::object()));
        FlashcardsService service;
        FlashcardDraft draft{"F", "B", "Renal deck", "Renal", "cloze", {"t1", "t2"}, "hard", std::nullopt};
        // The request is sent, but a reply that names no card counts as not created.
        QVERIFY(!awaitTask(service.createCard(draft)));  // no "card_id" in the reply
        // Compared as text and not as parsed JSON, because the order of the keys is part of the
        // check. The OCR key is absent since the draft has none.
        QCOMPARE(QString::fromUtf8(world_->net().requests.last().body),
                 QStringLiteral(R"({"front":"F","back":"B","type":"cloze","deck_name":"Renal deck","topic":"Renal","tags":["t1","t2"],"difficulty":"hard"})"));
    }

    void postsAndTheirResults() {
        // The id comes as a number and is returned as the text "77".
        world_->net().on("POST", StudyWorld::path("/flashcards/create"), flashcardsOk(Json{{"card_id", 77}}));
        // The two flags disagree on purpose: the envelope says false and the inner "ok" says true,
        // and the inner one decides.
        world_->net().on("POST", StudyWorld::path("/flashcards/send-to-vozaza"),
                         StudyWorld::ok(Json{{"success", false}, {"data", {{"ok", true}}}}));
        FlashcardsService service;
        // Filled field by field with the difficulty left alone, so the "medium" found in the body
        // is the draft's default.
        FlashcardDraft draft;
        draft.front = QStringLiteral("F");
        draft.back = QStringLiteral("B");
        draft.deckName = QStringLiteral("Deck");
        draft.type = QStringLiteral("classic");
        draft.tags = QStringList{QStringLiteral("t1")};
        QCOMPARE(awaitTask(service.createCard(draft)), std::optional<QString>(QStringLiteral("77")));
        Json body = json_kit::parse(world_->net().requests.last().body);
        QCOMPARE(body.value("difficulty", ""), std::string("medium"));
        QVERIFY(!body.contains("source_image_ocr_text"));
        // The same draft with the OCR text added, so the key that was absent above has to appear.
        draft.ocrText = QStringLiteral("ocr");
        awaitTask(service.createCard(draft));
        body = json_kit::parse(world_->net().requests.last().body);
        QCOMPARE(body.value("source_image_ocr_text", ""), std::string("ocr"));
        // "success" is not consulted for these writes.
        QVERIFY(awaitTask(service.sendToVozaza("d1")));
        world_->signOut();
        QVERIFY(!awaitTask(service.sendToVozaza("d1")));
        // Still one request, from the call made while signed in; the signed-out call returned
        // false without sending anything.
        QCOMPARE(world_->sent("POST", "/flashcards/send-to-vozaza"), 1);
    }

    // A card made, or a deck sent to the recall, changes the student's recall items: the caches
    // of their figures (the home's recall card) hear of it; a card the server refused does not.
    void cardsMadeAreWork_data() {
        QTest::addColumn<QString>("op");
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<int>("told");
        QTest::newRow("card made") << "create" << flashcardsOk(Json{{"card_id", "own-1"}}) << 1;
        // Nothing was stored on the server, so there is nothing for the caches to hear of.
        QTest::newRow("card refused") << "create" << Answer::json(400, R"({"success":false})") << 0;
        QTest::newRow("deck sent") << "send" << flashcardsOk(Json{{"ok", true}}) << 1;
        // The request succeeds as such, but the inner "ok" is false, so it does not count as work
        // done.
        QTest::newRow("deck not sent") << "send" << flashcardsOk(Json{{"ok", false}}) << 0;
    }
    void cardsMadeAreWork() {
        QFETCH(QString, op);
        QFETCH(Answer, answer);
        QFETCH(int, told);
        const bool create = op == QLatin1String("create");
        world_->net().on("POST", StudyWorld::path(create ? "/flashcards/create" : "/flashcards/send-to-vozaza"), answer);
        // Connected before the call so that no event is missed. The activity object is shared by
        // the whole process, so the spy counts only what is told from here on.
        QSignalSpy activity(&StudentActivity::instance(), &StudentActivity::activityRecorded);
        FlashcardsService service;
        if (create) awaitTask(service.createCard(FlashcardDraft{"F", "B", "Deck", "Renal", "classic", {}, "medium", std::nullopt}));
        else awaitTask(service.sendToVozaza("d1"));
        QTest::qWait(20);  // the event is told once per turn of the event loop
        QCOMPARE(activity.count(), told);
    }

    void extraction_data() {
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("error");
        QTest::newRow("success") << flashcardsOk(Json{{"cards", Json::array()}}) << true << QString();
        // Unlike the reads, the extraction looks into the body of a failed reply, so the student
        // can be told what the server objected to.
        QTest::newRow("500 with message") << Answer::json(500, R"({"success":false,"error":"blurry"})") << false << "blurry";
        // Without a message the error is still set, to "unknown", so a failed result does not come
        // back with an empty reason.
        QTest::newRow("500 without message") << Answer::json(500, R"({"success":false})") << false << "unknown";
        // Not readable as JSON, so the client supplies its own text for the error.
        QTest::newRow("not JSON") << Answer::json(502, "gateway") << false << "reply is not a JSON object";
    }
    void extraction() {
        QFETCH(Answer, answer);
        QFETCH(bool, ok);
        QFETCH(QString, error);
        world_->net().on("POST", StudyWorld::path("/flashcards/extract-from-image"), answer);
        FlashcardsService service;
        const FlashcardExtraction result = awaitTask(service.extractFromImage("QUJD", "image/png"));
        QCOMPARE(result.ok, ok);
        // The data is present exactly when the extraction succeeded, so a caller may dereference
        // it after checking ok.
        QCOMPARE(result.data.has_value(), ok);
        // An absent error counts as empty text here, which is what the "success" row expects.
        QCOMPARE(result.error.value_or(QString()), error);
        // The picture goes out as the base64 text it was given, with its type beside it. This
        // holds for the failing rows as well, since the body is sent before any answer.
        QVERIFY(json_kit::parse(world_->net().requests.last().body) == (Json{{"image_base64", "QUJD"}, {"mime_type", "image/png"}}));
    }

    void extractionSignedOut() {
        world_->signOut();
        FlashcardsService service;
        const FlashcardExtraction result = awaitTask(service.extractFromImage("QUJD", "image/png"));
        // The client sets this error itself, as the empty request record below shows; no server
        // was asked.
        QCOMPARE(result.error, std::optional<QString>(QStringLiteral("unauthenticated")));
        QVERIFY(world_->net().requests.isEmpty());
    }

private:
    std::unique_ptr<StudyWorld> world_;
};

REGISTER_TEST(FlashcardsServiceTest);
#include "flashcards_service_test.moc"
