#include <QTest>
#include <QUrl>

#include "app/helpers/service_roots.h"
#include "app/modules/recall/view/flashcards_deck_screen.h"
#include "tests/app/modules/recall/view/recall_mode_world.h"
#include "tests/support/test_registry.h"

using DeckAnswer = testing_support::FakeTransport::Answer;

// The deck page's summary box counts the cards the server sent: every card in the whole count,
// and each in the mastered, learning or new count only when its status is exactly that one.
class FlashcardsDeckScreenTest : public QObject {
    Q_OBJECT
private slots:
    void countsOnlyTheThreeStatuses() {
        RecallModeWorld w;
        const QString path = QUrl(ServiceRoots::apiRoot() + QStringLiteral("/flashcards/deck/deck-7")).path();
        // Two mastered, one learning, one new (its status missing), one suspended, one of a
        // status the page does not know.
        w.fake.on("GET", path, DeckAnswer::json(200, R"({"success":true,"data":{"cards":[
            {"card_id":"a","progress":{"status":"mastered"}},
            {"card_id":"b","progress":{"status":"learning"}},
            {"card_id":"c","progress":{"status":"suspended"}},
            {"card_id":"d","progress":{"status":"mastered"}},
            {"card_id":"e"},
            {"card_id":"f","progress":{"status":"Mastered"}}]}})"));
        FlashcardsService service;
        FlashcardDeck deck;
        deck.deckId = QStringLiteral("deck-7");
        deck.label = QStringLiteral("Cardiology");
        FlashcardsDeckScreen page(&service, deck);
        page.resize(800, 640);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QVERIFY(RecallModeWorld::waitFor([&] { return page.loaded(); }));
        QCOMPARE(RecallModeWorld::texts(&page, QStringLiteral("deckTotal")), QStringList{QStringLiteral("6 cards")});
        QCOMPARE(RecallModeWorld::texts(&page, QStringLiteral("deckCounts")), QStringList{QStringLiteral("✅ 2 Mastered  ·  📖 1 Learning  ·  🆕 1 New")});
    }
};

REGISTER_TEST(FlashcardsDeckScreenTest);
#include "flashcards_deck_screen_test.moc"
