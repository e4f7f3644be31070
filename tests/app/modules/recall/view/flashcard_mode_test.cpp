/*
 * Drives a FlashcardMode as a user would, by clicks and mouse drags, and reads the outcome from
 * child widgets looked up by object name. Every test owns a RecallModeWorld, which supplies the
 * scripted transport, the service, the clock that tests advance by hand and the list of ratings
 * received. The cross-links answer is registered before the card is first turned, because showing
 * the back sends that request. After a turn the cross-fade is finished and deferred deletions are
 * flushed, so that later lookups meet the current face only.
 */
#include <QApplication>
#include <QDir>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include "app/modules/recall/view/flashcard_mode.h"
#include "app/modules/recall/view/recall_tap_card.h"
#include "app/widgets/cross_fade_cover.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/smart_content/rich_text_view.h"
#include "app/widgets/smart_content/smart_content.h"
#include "tests/app/modules/recall/view/recall_mode_world.h"
#include "tests/support/build_paths.h"
#include "tests/support/test_registry.h"
#include "tests/support/save_shot.h"

using VzAnswer = testing_support::FakeTransport::Answer;

namespace {

// Front and prompt differ on purpose, so a test can tell which of the two a face shows. The
// mnemonic and the frequency note are left for the tests that need them, and the id is what
// backExtras looks for in the request's query.
VozazaItem flashItem() {
    VozazaItem item;
    item.id = QStringLiteral("vz-1");
    item.front = QStringLiteral("Antidote for heparin?");
    item.prompt = QStringLiteral("Name the heparin antidote");
    item.back = QStringLiteral("Protamine sulfate");
    return item;
}

// Reads the text handed to the face's SmartContent, not what is painted. When no face of that name
// exists the result is a null string, which fails the comparisons here because each expected text
// is non-empty.
QString faceOf(const FlashcardMode& mode, const char* name) {
    auto* c = mode.findChild<SmartContent*>(QLatin1String(name));
    return c ? c->props().text : QString();
}

// Turns the card by a click and lets the cross-fade end at once.
void turn(FlashcardMode& mode) {
    RecallModeWorld::click(mode.findChild<RecallTapCard*>(QStringLiteral("recallCard")));
    // The cover is optional here: if no fade is running, the turn counts as complete already.
    if (auto* fade = mode.findChild<CrossFadeCover*>()) fade->finish();
    // A widget queued with deleteLater stays in the object tree, and so can still be found by
    // name, until its deferred delete is delivered. processEvents does not reliably deliver those
    // events from inside a test, so they are sent explicitly, for all receivers.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();  // the new face's widgets are shown from the event loop
}

}  // namespace

// The flashcard mode: what each face shows (and its fallbacks), the four ratings and their
// correct flags, the time on the card across turns, the back's extras and the cross-source
// strip's chips, its silence on failure and its fresh load on every reveal.
class FlashcardModeTest : public QObject {
    Q_OBJECT
private slots:
    // The last two columns hold the text expected after any fallback. With an empty front the card
    // shows the prompt from flashItem; with an empty back it shows a fixed placeholder instead of
    // a blank face.
    void faces_data() {
        QTest::addColumn<QString>("front");
        QTest::addColumn<QString>("back");
        QTest::addColumn<QString>("shownFront");
        QTest::addColumn<QString>("shownBack");
        QTest::newRow("both") << "Antidote for heparin?" << "Protamine sulfate" << "Antidote for heparin?" << "Protamine sulfate";
        QTest::newRow("no front: the prompt") << "" << "Protamine sulfate" << "Name the heparin antidote" << "Protamine sulfate";
        QTest::newRow("no back") << "Antidote for heparin?" << "" << "Antidote for heparin?" << "(no answer provided)";
    }
    // Walks one card through front, back and front again, checking at each stop both what must be
    // there and what must be gone.
    void faces() {
        QFETCH(QString, front);
        QFETCH(QString, back);
        RecallModeWorld w;
        w.fake.on("GET", RecallModeWorld::path("/cross-links"), VzAnswer::json(200, R"({"groups": []})"));
        VozazaItem item = flashItem();
        item.front = front;
        item.back = back;
        FlashcardMode mode(item, w.rate(), &w.service);
        mode.resize(600, 520);
        mode.show();
        QFETCH(QString, shownFront);
        QCOMPARE(faceOf(mode, "recallFront"), shownFront);
        // The source chip's icon is drawn at 12, the size of the chip's small label.
        auto* sourceChip = mode.findChild<QWidget*>(QStringLiteral("recallSourceChip"));
        // The chip is checked first because QVERIFY leaves the test on failure, so the next line
        // never dereferences a null pointer.
        QVERIFY(sourceChip && sourceChip->findChild<KitIconView*>());
        QCOMPARE(sourceChip->findChild<KitIconView*>()->size(), QSize(12, 12));
        // filter matches substrings and respects case. The soft hint ends in "tap to reveal" with
        // a small t, so it is not counted and exactly one label must match.
        QCOMPARE(RecallModeWorld::texts(&mode, QString()).filter(QStringLiteral("Tap to reveal")).size(), 1);
        QVERIFY(RecallModeWorld::texts(&mode, QString()).contains(QStringLiteral("RECALL")));
        QCOMPARE(RecallModeWorld::texts(&mode, QStringLiteral("recallSoftHint")), QStringList{"Recall from memory first. Then tap to reveal."});
        // No rating can be given before the answer has been seen: the bar is absent on the front,
        // not merely disabled.
        QVERIFY(!mode.findChild<QWidget*>(QStringLiteral("recallRatingBar")));
        turn(mode);
        QFETCH(QString, shownBack);
        QCOMPARE(faceOf(mode, "recallBack"), shownBack);
        QVERIFY(RecallModeWorld::texts(&mode, QString()).contains(QStringLiteral("ANSWER")));
        QVERIFY(!RecallModeWorld::texts(&mode, QString()).contains(QStringLiteral("Tap to reveal")));
        QVERIFY(RecallModeWorld::texts(&mode, QStringLiteral("recallSoftHint")).isEmpty());
        QVERIFY(mode.findChild<QWidget*>(QStringLiteral("recallRatingBar")));
        // A tap on the back turns it to the front again: the soft hint returns.
        turn(mode);
        QVERIFY(!mode.revealed());
        QCOMPARE(faceOf(mode, "recallFront"), shownFront);
        QVERIFY(!mode.findChild<QWidget*>(QStringLiteral("recallRatingBar")));
        QCOMPARE(RecallModeWorld::texts(&mode, QStringLiteral("recallSoftHint")).size(), 1);
    }

    // Each button rates once with its rating; only Again is wrong. The time runs from the first
    // showing, across every turn of the card.
    void ratings_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("rating");
        QTest::addColumn<bool>("correct");
        // The rating travels as an int, and the received value is cast the same way before the two
        // are compared.
        QTest::newRow("Again") << "rateAgain" << int(VozazaRating::again) << false;
        QTest::newRow("Hard") << "rateHard" << int(VozazaRating::hard) << true;
        QTest::newRow("Good") << "rateGood" << int(VozazaRating::good) << true;
        QTest::newRow("Easy") << "rateEasy" << int(VozazaRating::easy) << true;
    }
    void ratings() {
        QFETCH(QString, button);
        QFETCH(int, rating);
        QFETCH(bool, correct);
        RecallModeWorld w;
        w.fake.on("GET", RecallModeWorld::path("/cross-links"), VzAnswer::json(200, R"({"groups": []})"));
        FlashcardMode mode(flashItem(), w.rate(), &w.service);
        mode.resize(600, 520);
        mode.show();
        // The time before the first reveal counts too. The card is turned to the back, to the
        // front and to the back again, so it ends where the rating buttons exist: 1500 + 2000 +
        // 500 = 4000. A timer restarted at the first reveal would give 2500, and one restarted at
        // every reveal 500.
        w.clock.advance(1500);
        turn(mode);
        w.clock.advance(2000);
        turn(mode);
        turn(mode);
        w.clock.advance(500);
        RecallModeWorld::click(mode.findChild<QWidget*>(button));
        // Waits for any rating rather than exactly one, so that a double report shows up as a
        // wrong size in the next comparison.
        QVERIFY(RecallModeWorld::waitFor([&] { return !w.rated.isEmpty(); }));
        QCOMPARE(w.rated.size(), 1);
        QCOMPARE(int(w.rated[0].rating), rating);
        QCOMPARE(w.rated[0].correct, correct);
        QCOMPARE(w.rated[0].ms, 4000);
    }

    // The back's mnemonic box and frequency chip show only with their texts; the strip always.
    void backExtras_data() {
        QTest::addColumn<QString>("mnemonic");
        QTest::addColumn<QString>("frequency");
        QTest::newRow("neither") << "" << "";
        QTest::newRow("mnemonic only") << "PROTAmine PROTects" << "";
        QTest::newRow("frequency only") << "" << "Asked in 4 of the last 5 papers";
        QTest::newRow("both") << "PROTAmine PROTects" << "Asked in 4 of the last 5 papers";
    }
    void backExtras() {
        QFETCH(QString, mnemonic);
        QFETCH(QString, frequency);
        RecallModeWorld w;
        // One group is sent so that a chip appears. Its text is the sign, further down, that the
        // answer has arrived and the requests can be counted.
        w.fake.on("GET", RecallModeWorld::path("/cross-links"), VzAnswer::json(200, R"({"groups": [{"source": "notes", "count": 2}]})"));
        VozazaItem item = flashItem();
        item.mnemonic = mnemonic;
        item.frequency_note = frequency;
        FlashcardMode mode(item, w.rate(), &w.service);
        mode.resize(600, 620);
        mode.show();
        turn(mode);
        QCOMPARE(mode.findChild<QWidget*>(QStringLiteral("recallMnemonicBox")) != nullptr, !mnemonic.isEmpty());
        // An empty list means that no label of this name was found, so the row without a mnemonic
        // also rules out a blank label.
        QCOMPARE(RecallModeWorld::texts(&mode, QStringLiteral("recallMnemonic")), mnemonic.isEmpty() ? QStringList{} : QStringList{mnemonic});
        if (!mnemonic.isEmpty()) QCOMPARE(RecallModeWorld::texts(&mode, QStringLiteral("recallMnemonicHeading")), QStringList{"Mnemonic"});
        QCOMPARE(RecallModeWorld::texts(&mode, QStringLiteral("recallFrequencyText")), frequency.isEmpty() ? QStringList{} : QStringList{frequency});
        QVERIFY(mode.findChild<QWidget*>(QStringLiteral("crossSourceStrip")));
        QVERIFY(RecallModeWorld::waitFor([&] { return !RecallModeWorld::texts(&mode, QStringLiteral("crossChipText")).isEmpty(); }));
        QCOMPARE(w.fake.count("GET", RecallModeWorld::path("/cross-links")), 1);
        QVERIFY(w.fake.requests.last().url.query().contains(QStringLiteral("item_id=vz-1")));
        // Only the row with both extras takes the picture, since it shows the fullest back. mkpath
        // also returns true when the folder already exists.
        if (!mnemonic.isEmpty() && !frequency.isEmpty() && QDir().mkpath(build_paths::built(QStringLiteral("screenshots/recall"))))
            QVERIFY(testing_support::saveShot(mode.grab(), build_paths::built(QStringLiteral("screenshots/recall/flashcard_mode_back.png"))));
    }

    // One chip per group in the order sent, labelled and iconed by its source; nothing at all
    // for an empty list or a failed call.
    void crossChips_data() {
        // The icons column runs parallel to the chips column: entry n of each describes the same
        // chip.
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QStringList>("chips");
        QTest::addColumn<QStringList>("icons");
        // The two question sources share a label and an icon but stay separate chips, "3 MCQs" and
        // "2 MCQs"; their counts are not added up. The label is not adapted to the number either,
        // hence "1 Videos".
        QTest::newRow("every known source, in the order sent")
            << 200
            << QByteArray(R"({"groups": [{"source": "masterquestion", "count": 3}, {"source": "video", "count": 1}, {"source": "question", "count": 2},
                                         {"source": "notes", "count": 4}, {"source": "error", "count": 5}]})")
            << QStringList{"3 MCQs", "1 Videos", "2 MCQs", "4 Notes", "5 Errors"}
            << QStringList{"quiz", "play_circle", "quiz", "menu_book", "error_outline"};
        QTest::newRow("other source: its own name, a link icon") << 200 << QByteArray(R"({"groups": [{"source": "textbook", "count": 2}]})")
                                                                  << QStringList{"2 textbook"} << QStringList{"link"};
        // Source names match by exact case. "Video" is therefore not the known "video" and takes
        // the path of an unknown source: its own name and the link icon.
        QTest::newRow("case counts") << 200 << QByteArray(R"({"groups": [{"source": "Video", "count": 1}]})") << QStringList{"1 Video"} << QStringList{"link"};
        QTest::newRow("no group") << 200 << QByteArray(R"({"groups": []})") << QStringList{} << QStringList{};
        QTest::newRow("server error") << 500 << QByteArray(R"({"message": "down"})") << QStringList{} << QStringList{};
        // The status is a success but the top level is an array, so this row covers a body of the
        // wrong shape, apart from the failed call above.
        QTest::newRow("not an object") << 200 << QByteArray(R"([1, 2])") << QStringList{} << QStringList{};
    }
    void crossChips() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QStringList, chips);
        QFETCH(QStringList, icons);
        RecallModeWorld w;
        // The answer is held back for 200 on the test clock, which leaves a moment to observe the
        // strip while it is still loading.
        w.fake.on("GET", RecallModeWorld::path("/cross-links"), VzAnswer::json(status, body).after(200));
        FlashcardMode mode(flashItem(), w.rate(), &w.service);
        mode.resize(600, 620);
        mode.show();
        turn(mode);
        auto* strip = mode.findChild<QWidget*>(QStringLiteral("crossSourceStrip"));
        QVERIFY(strip);
        QCOMPARE(strip->minimumHeight(), 24);  // the gap while it loads
        w.clock.advance(200);  // the server answers
        // The collapse of the gap marks the end of loading for success and failure alike. Waiting
        // for a chip would not do, because three of the rows never produce one.
        QVERIFY(RecallModeWorld::waitFor([&] { return strip->minimumHeight() == 0; }));
        QCoreApplication::processEvents();
        QCOMPARE(RecallModeWorld::texts(strip, QStringLiteral("crossChipText")), chips);
        QStringList shownIcons;
        // The comparison below relies on findChildren returning the chips in the order they were
        // added. A chip without an icon is skipped here and then makes the list too short.
        for (QWidget* chip : strip->findChildren<QWidget*>(QStringLiteral("crossChip")))
            if (auto* icon = chip->findChild<KitIconView*>()) {
                shownIcons << icon->name();
                QCOMPARE(icon->size(), QSize(12, 12));
            }
        QCOMPARE(shownIcons, icons);
        // A heading only with chips: no empty box.
        QCOMPARE(RecallModeWorld::texts(strip, QString()).contains(QStringLiteral("Also lives in")), !chips.isEmpty());
        // Looks for child widgets of any name, so even an unnamed leftover container fails the
        // rows without chips.
        QCOMPARE(strip->findChildren<QWidget*>().isEmpty(), chips.isEmpty());
        // The card works as before: it rates.
        RecallModeWorld::click(mode.findChild<QWidget*>(QStringLiteral("rateGood")));
        QVERIFY(RecallModeWorld::waitFor([&] { return w.rated.size() == 1; }));
    }

    // A back taller than the card scrolls between its label and the card's foot; a click on the
    // scrolling text still turns the card.
    void longFaceScrolls() {
        RecallModeWorld w;
        w.fake.on("GET", RecallModeWorld::path("/cross-links"), VzAnswer::json(200, R"({"groups": []})"));
        VozazaItem item = flashItem();
        // 40 repeats of a 33-character sentence make 1320 characters, set against a window only
        // 380 high. The mnemonic takes up further room.
        item.back = QStringLiteral("Protamine sulfate binds heparin. ").repeated(40);
        item.mnemonic = QStringLiteral("PROTAmine PROTects");
        FlashcardMode mode(item, w.rate(), &w.service);
        mode.resize(600, 380);
        mode.show();
        turn(mode);
        auto* area = mode.findChild<QScrollArea*>(QStringLiteral("recallFaceScroll"));
        QVERIFY(area);
        // A scroll bar maximum above zero means that the content is taller than the viewport.
        QVERIFY(area->verticalScrollBar()->maximum() > 0);
        // The click goes to the viewport, not to the card, since that is the widget under the
        // pointer when the text scrolls.
        QTest::mouseClick(area->viewport(), Qt::LeftButton, {}, area->viewport()->rect().center());
        QVERIFY(!mode.revealed());
    }

    // Each face's text can be selected: a drag selects it and the card stays; a plain click on
    // the words turns the card. The face keeps 18 between its drawn edge and its lines.
    void theFaceSelectsAndAClickTurns() {
        RecallModeWorld w;
        w.fake.on("GET", RecallModeWorld::path("/cross-links"), VzAnswer::json(200, R"({"groups": []})"));
        VozazaItem item = flashItem();
        item.front = QStringLiteral("Which drug reverses unfractionated heparin when it is given slowly?");
        FlashcardMode mode(item, w.rate(), &w.service);
        mode.resize(600, 520);
        mode.show();
        QVERIFY(QTest::qWaitForWindowExposed(&mode));
        auto* card = mode.findChild<RecallTapCard*>(QStringLiteral("recallCard"));
        const QMargins inner = card->column()->contentsMargins();
        const QRectF box = card->boxRect();
        // The margins count from the widget's edges, while the box is drawn at its own position
        // inside it, so the box's inset is added on each side. With a box inset by 2, for example,
        // each margin would have to be 20.
        QCOMPARE(box.left() + 18, double(inner.left()));
        QCOMPARE(box.top() + 18, double(inner.top()));
        QCOMPARE(card->width() - box.right() + 18, double(inner.right()));
        QCOMPARE(card->height() - box.bottom() + 18, double(inner.bottom()));
        // The first pass leaves the card turned to its back, which is the face the second pass
        // looks up. The order false, true is therefore required.
        for (bool back : {false, true}) {
            auto* content = mode.findChild<SmartContent*>(QLatin1String(back ? "recallBack" : "recallFront"));
            QVERIFY(content);
            auto* view = content->findChild<RichTextView*>();
            QVERIFY(view && view->isSelectable());
            const int mid = view->height() / 2;
            // Builds the drag by hand to control both button arguments: the button that caused the
            // event and those held after it. A move has no causing button but keeps the left one
            // held; a release names the left button and holds none.
            const auto send = [view](QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons held) {
                QMouseEvent e(type, at, view->mapToGlobal(at), button, held, Qt::NoModifier);
                QApplication::sendEvent(view, &e);
            };
            send(QEvent::MouseButtonPress, QPointF(2, mid), Qt::LeftButton, Qt::LeftButton);
            send(QEvent::MouseMove, QPointF(view->width() / 2.0, mid), Qt::NoButton, Qt::LeftButton);
            send(QEvent::MouseButtonRelease, QPointF(view->width() / 2.0, mid), Qt::LeftButton, Qt::NoButton);
            // Gives a turn that comes a little late the time to happen, so that the check for an
            // unturned card means something.
            QTest::qWait(20);
            QVERIFY2(!view->selectedText().isEmpty(), "the drag selected nothing");
            QCOMPARE(mode.revealed(), back);
            QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(6, mid));
            // The turn is awaited because it need not follow the click at once. The steps after it
            // repeat those of turn(), which is not used here because it clicks the card rather
            // than the words.
            QVERIFY(RecallModeWorld::waitFor([&] { return mode.revealed() != back; }));
            if (auto* fade = mode.findChild<CrossFadeCover*>()) fade->finish();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        }
    }

    // Nothing is kept between reveals: each showing of the back loads the links again.
    void eachRevealLoads() {
        RecallModeWorld w;
        w.fake.on("GET", RecallModeWorld::path("/cross-links"), VzAnswer::json(200, R"({"groups": [{"source": "video", "count": 1}]})"));
        FlashcardMode mode(flashItem(), w.rate(), &w.service);
        mode.resize(600, 620);
        mode.show();
        QCOMPARE(w.fake.count("GET", RecallModeWorld::path("/cross-links")), 0);  // the front asks nothing
        turn(mode);
        QVERIFY(RecallModeWorld::waitFor([&] { return w.fake.count("GET", RecallModeWorld::path("/cross-links")) == 1; }));
        // The first turn goes back to the front, the second reveals again. A total of 2 shows that
        // only the reveals send a request.
        turn(mode);
        turn(mode);
        QVERIFY(RecallModeWorld::waitFor([&] { return w.fake.count("GET", RecallModeWorld::path("/cross-links")) == 2; }));
        // The whole list is compared, so chips left over from the first reveal would fail this as
        // a second entry.
        QVERIFY(RecallModeWorld::waitFor([&] { return RecallModeWorld::texts(&mode, QStringLiteral("crossChipText")) == QStringList{"1 Videos"}; }));
    }
};

// The moc include that follows is needed because the Q_OBJECT class is declared in a source file,
// not in a header.
REGISTER_TEST(FlashcardModeTest);
#include "flashcard_mode_test.moc"
