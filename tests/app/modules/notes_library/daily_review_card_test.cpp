/*
 * Shows one made-up card on the daily review screen and checks which texts and named boxes appear
 * for each kind of card. oneCard() builds a queue source that answers without a server, the screen
 * draws what the queue holds, and the tests turn the answer side on through the queue's
 * setRevealed(). textsOf() and namesOf() then collect what is visible, and the data rows say what
 * must and must not be among it.
 */
#include <QTest>

#include "app/modules/notes_library/store/daily_review_queue.h"
#include "app/modules/notes_library/view/notes_daily_review_screen.h"
#include "app/widgets/kit_text.h"
#include "tests/support/test_registry.h"

namespace {

// A queue over one card, answered at once.
DailyReviewQueue::Source oneCard(SrsCard card) {
    // The card is captured by value because the source outlives this function's parameter. The
    // limit is ignored: each request gets the same single card.
    DailyReviewQueue::Source source;
    source.settings = []() -> QCoro::Task<SrsSettings> { co_return SrsSettings{}; };
    source.due = [card](int) -> QCoro::Task<QList<SrsCard>> { co_return QList<SrsCard>{card}; };
    source.rate = [](QString, int) -> QCoro::Task<bool> { co_return true; };
    return source;
}

// Visibility is asked relative to the page, so a label counts by its own state and that of its
// parents below the page, whatever happens to the window.
QStringList textsOf(const QWidget* page) {
    QStringList out;
    for (const KitText* t : page->findChildren<KitText*>())
        if (t->isVisibleTo(page)) out << t->text();
    return out;
}

// Names are not made unique: a name used by several widgets appears once for each, which the tests
// use to count features and option letters.
QStringList namesOf(const QWidget* page) {
    QStringList out;
    for (const QWidget* w : page->findChildren<QWidget*>())
        if (w->isVisibleTo(page) && !w->objectName().isEmpty()) out << w->objectName();
    return out;
}

}  // namespace

// What a picked question card adds under its options: the explanation for both kinds, and the
// key features with their heading only on a vignette that has some.
class DailyReviewCardTest : public QObject {
    Q_OBJECT
private slots:
    void afterPick_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QStringList>("features");
        QTest::addColumn<bool>("heading");
        QTest::newRow("vignette with features") << "vignette" << QStringList{"Pansystolic murmur", "Apex radiation"} << true;
        QTest::newRow("vignette without features") << "vignette" << QStringList{} << false;
        // The features are set here but must stay away, because only a vignette shows them.
        QTest::newRow("question with features") << "mcq" << QStringList{"Pansystolic murmur"} << false;
    }
    void afterPick() {
        QFETCH(QString, kind);
        QFETCH(QStringList, features);
        QFETCH(bool, heading);
        SrsCard card;
        card.id = QStringLiteral("c1");
        card.cardType = kind;
        card.stem = QStringLiteral("A murmur at the apex");
        card.options = {{QStringLiteral("Mitral regurgitation"), true}, {QStringLiteral("Aortic stenosis"), false}};
        card.explanation = QStringLiteral("Radiates to the axilla");
        card.keyFeatures = features;
        // The screen's constructor needs the queue, so the queue is made first and given to the
        // screen as its child afterwards. The screen then deletes it, and the test must not.
        auto* queue = new DailyReviewQueue(oneCard(card));
        NotesDailyReviewScreen screen(queue);
        queue->setParent(&screen);
        screen.resize(900, 700);
        screen.show();
        // Nothing in this test asks the queue to load, so it waits until a card has arrived before
        // it reveals anything.
        QTRY_VERIFY(queue->current() != nullptr);
        queue->setRevealed(true);
        // The explanation marks the redraw as done; the checks after it no longer wait.
        QTRY_VERIFY(textsOf(&screen).contains(QStringLiteral("Radiates to the axilla")));
        QCOMPARE(textsOf(&screen).contains(QStringLiteral("Key features")), heading);
        // The heading column decides for the feature lines too: they show together or not at all.
        for (const QString& f : features) QCOMPARE(textsOf(&screen).contains(f), heading);
        QCOMPARE(namesOf(&screen).count(QStringLiteral("keyFeature")), heading ? features.size() : 0);
        QCOMPARE(namesOf(&screen).count(QStringLiteral("optionLetter")), 2);  // each option's letter in its circle
    }

    // Each kind in its own layout, before and after reveal: its pill or head, its boxes, and
    // what the answer side adds. A type the screen does not know (or one in capitals) is a
    // flash card, which never shows its answer field.
    void layouts_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("revealed");
        QTest::addColumn<QStringList>("shown");    // object names or texts that must show
        QTest::addColumn<QStringList>("hidden");   // and those that must not
        // The answer's box and its text, shared by the rows that must show both or neither.
        const QStringList answer{QStringLiteral("answerBox"), QStringLiteral("The answer")};
        QTest::newRow("cloze hidden") << "cloze" << false << QStringList{"cardStem"} << answer;
        QTest::newRow("cloze revealed") << "cloze" << true << (answer + QStringList{"The context"}) << QStringList{"kindPill"};
        QTest::newRow("basic Q&A revealed") << "basic_qa" << true << (answer + QStringList{"Q & A", "mnemonicBox", "Mnemonic", "Say it twice"})
                                            << QStringList{"The context"};
        QTest::newRow("buzzword revealed") << "buzzword" << true << (answer + QStringList{"BUZZWORD", "buzzwordBox", "downArrow", "The context"})
                                           << QStringList{};
        // The test sets no page on the card, which is why the label reads "Page 0".
        QTest::newRow("image recall hidden") << "image_recall" << false << QStringList{"imageRecallBox", "Image recall · Page 0", "Hint: The context"}
                                             << answer;
        QTest::newRow("step recall revealed") << "step_recall" << true << QStringList{"Steps · 2", "cardStep", "Stop the bleeding", "1", "2"}
                                              << answer;
        // The card has no action, so its box must be left out, not drawn empty.
        QTest::newRow("causal revealed, no action") << "causal" << true << QStringList{"triggerBox", "Trigger", "impliesBox", "Implies", "downArrow"}
                                                    << QStringList{"actionBox", "answerBox"};
        QTest::newRow("flash revealed") << "flash" << true << QStringList{"flashBox", "The context"} << (answer + QStringList{"Flash", "kindPill"});
        QTest::newRow("capitals read as flash") << "MCQ" << true << QStringList{"flashBox"} << QStringList{"option:0", "answerBox"};
    }
    // The same card serves all rows, with answer, context, mnemonic, steps and options filled. A
    // text in a row's hidden list is therefore absent because the layout leaves it out, not
    // because the card lacks it.
    void layouts() {
        QFETCH(QString, kind);
        QFETCH(bool, revealed);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, hidden);
        SrsCard card;
        card.id = QStringLiteral("c1");
        card.cardType = kind;
        card.stem = QStringLiteral("The stem");
        card.answer = QStringLiteral("The answer");
        card.context = QStringLiteral("The context");
        card.mnemonic = QStringLiteral("Say it twice");
        card.steps = {QStringLiteral("Stop the bleeding"), QStringLiteral("Replace the volume")};
        card.options = {{QStringLiteral("Right"), true}, {QStringLiteral("Wrong"), false}};
        auto* queue = new DailyReviewQueue(oneCard(card));
        NotesDailyReviewScreen screen(queue);
        queue->setParent(&screen);
        screen.resize(900, 700);
        screen.show();
        QTRY_VERIFY(queue->current() != nullptr);
        queue->setRevealed(revealed);
        // One turn of the event loop lets the redraw happen. The rows share no text that could be
        // waited for.
        QTest::qWait(0);
        // Texts and object names go into one list, so a row can mix them. Entries match as a whole
        // and with case: "Flash" is not found in "flashBox".
        const QStringList seen = textsOf(&screen) + namesOf(&screen);
        for (const QString& s : shown) QVERIFY2(seen.contains(s), qPrintable(s));
        for (const QString& s : hidden) QVERIFY2(!seen.contains(s), qPrintable(s));
    }
};

REGISTER_TEST(DailyReviewCardTest);
#include "daily_review_card_test.moc"
