/*
 * Drives the chain card with key and mouse events, then reads back what it displays and what it
 * reports. Each slot passes rate() of a RecallModeWorld to the mode and, where it checks the
 * answers, waits for the result to appear in the world's rated list. The world is declared before
 * the mode, so it is destroyed after it. Widgets are found by object name, which ties these cases
 * to the names the view sets.
 */
#include <QPlainTextEdit>
#include <QVBoxLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include "app/helpers/app_style_sheet.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/theme_context.h"
#include "app/modules/recall/view/chain_mode.h"
#include "app/widgets/sheet_parts.h"
#include "tests/app/modules/recall/view/recall_mode_world.h"
#include "tests/support/test_registry.h"

namespace {

// Five steps make each one worth 20 %, so 4, 3 and 2 right answers give 80 %, 60 % and 40 %, one
// for each rating tested in check().
const QStringList kSteps{"Renin release", "Angiotensinogen to angiotensin I", "Angiotensin I to angiotensin II by ACE", "Aldosterone release",
                         "Sodium retention"};

}  // namespace

// The chain: a numbered field per step, each judged only at its own position; the marks (the
// typed text only on a failed, answered step) and the rating on each side of 80 % and 50 %.
class ChainModeTest : public QObject {
    Q_OBJECT
private slots:
    void check_data() {
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<int>("rating");
        QTest::addColumn<bool>("correct");
        QTest::addColumn<QStringList>("marks");
        QTest::addColumn<QStringList>("typedShown");
        // 80 % is already good. A shortened answer passes, whatever its case: "angiotensinogen" is
        // only the start of its step. The blank last step fails but adds no "You:" line.
        QTest::newRow("4 of 5: good") << QStringList{"renin release", "angiotensinogen", "angiotensin ii", "aldosterone", ""} << int(VozazaRating::good) << true
                                      << QStringList{"pass", "pass", "pass", "pass", "fail"} << QStringList{};
        // The first answer contains the whole expected step and still fails, because extra words
        // are not accepted; a part of the step is. That leaves 3 of 5, or 60 %.
        QTest::newRow("3 of 5, a longer text: hard") << QStringList{"renin release from JG cells", "angiotensinogen", "angiotensin ii", "aldosterone", "salt"}
                                                     << int(VozazaRating::hard) << false << QStringList{"fail", "pass", "pass", "pass", "fail"}
                                                     << QStringList{"You: renin release from JG cells", "You: salt"};
        // Each of the first two answers would pass in the other's place, so this row fails if
        // answers are matched without regard to position.
        QTest::newRow("swapped: 2 of 5, again") << QStringList{"angiotensinogen", "renin release", "angiotensin ii", "aldosterone", ""} << int(VozazaRating::again)
                                                << false << QStringList{"fail", "fail", "pass", "pass", "fail"}
                                                << QStringList{"You: angiotensinogen", "You: renin release"};
    }
    void check() {
        QFETCH(QStringList, typed);
        QFETCH(int, rating);
        QFETCH(bool, correct);
        QFETCH(QStringList, marks);
        QFETCH(QStringList, typedShown);
        RecallModeWorld w;
        VozazaItem item;
        item.id = QStringLiteral("ch-1");
        item.front = QStringLiteral("From a fall in pressure to salt retention:");
        item.steps = kSteps;
        ChainMode mode(item, w.rate());
        mode.resize(640, 760);
        mode.show();
        // The item has a front but no topic, and the chip shows the general title; noSteps()
        // covers an item with a topic.
        QCOMPARE(RecallModeWorld::texts(&mode, QStringLiteral("recallChipText")), QStringList{"Chain recall"});
        QCOMPARE(mode.fields().size(), 5);
        QCOMPARE(mode.fields()[2]->editor()->placeholderText(), QStringLiteral("Type step "));
        QCOMPARE(mode.fields()[2]->editor()->accessibleName(), QStringLiteral("Step 3"));
        // Moving the world's clock by hand lets the reported time be compared exactly with 5000.
        // It has to happen after the mode is built and before the click on the check button.
        w.clock.advance(5000);
        for (int i = 0; i < typed.size(); ++i) QTest::keyClicks(mode.fields()[i]->editor(), typed[i]);
        QTest::keyClick(mode.fields()[0]->editor(), Qt::Key_Return);  // no Enter action, no second line
        QVERIFY(!mode.checked());
        QCOMPARE(mode.fields()[0]->text(), typed[0]);
        RecallModeWorld::click(mode.findChild<QWidget*>(QStringLiteral("chainCheck")));
        // The reads of w.rated[0] below depend on this wait having found exactly one entry.
        QVERIFY(RecallModeWorld::waitFor([&] { return w.rated.size() == 1; }));
        QCOMPARE(int(w.rated[0].rating), rating);
        QCOMPARE(w.rated[0].correct, correct);
        QCOMPARE(w.rated[0].ms, 5000);
        // processEvents() alone does not promise to carry out deleteLater() requests, so they are
        // sent explicitly; otherwise the old check button could still be found below.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        QVERIFY(!mode.findChild<QWidget*>(QStringLiteral("chainCheck")));
        QStringList shownMarks;
        // One walk over all children collects passed and failed boxes together in child order,
        // which is compared with the step order. Two searches by name would lose how they
        // alternate.
        for (QWidget* box : mode.findChildren<QWidget*>())
            if (box->objectName() == QLatin1String("chainPassed") || box->objectName() == QLatin1String("chainFailed"))
                shownMarks << (box->objectName() == QLatin1String("chainPassed") ? "pass" : "fail");
        QCOMPARE(shownMarks, marks);
        // The expected text appears for every step, passed ones included.
        QCOMPARE(RecallModeWorld::texts(&mode, QStringLiteral("chainExpected")), kSteps);
        QCOMPARE(RecallModeWorld::texts(&mode, QStringLiteral("chainTyped")), typedShown);
        // Two typed lines also occur in the swapped row, so the rating is needed to pick out the 3
        // of 5 row for the picture.
        if (typedShown.size() == 2 && rating == int(VozazaRating::hard)) recallModeShot(&mode, QStringLiteral("mode_chain_marked"));
    }

    // A chain taller than the card scrolls inside it: every step stays whole and reachable.
    void longChainScrolls() {
        RecallModeWorld w;
        VozazaItem item;
        for (int i = 1; i <= 14; ++i) item.steps << QStringLiteral("Step number %1 of the cascade").arg(i);
        ChainMode mode(item, w.rate());
        mode.resize(640, 480);
        mode.show();
        QCoreApplication::processEvents();
        auto* area = mode.findChild<QScrollArea*>(QStringLiteral("recallCardScroll"));
        QVERIFY(area);
        // A maximum above 0 proves that the 14 steps overflow the card; without that the checks
        // below would say nothing about scrolling.
        QVERIFY(area->verticalScrollBar()->maximum() > 0);
        QWidget* last = mode.fields().last();
        // The last field keeps at least its preferred height, so the steps are not squeezed to fit
        // the card.
        QVERIFY(last->height() >= last->sizeHint().height());
        area->ensureWidgetVisible(last);
        QVERIFY(area->verticalScrollBar()->value() > 0);
        QVERIFY(mode.findChild<QWidget*>(QStringLiteral("chainCheck"))->isVisible());
    }

    // A long step typed and left keeps its whole text in sight: the field wraps it and grows to
    // its lines, at the usual text size and a large one, in either theme.
    void aLongStepStaysWhole_data() {
        QTest::addColumn<double>("scale");
        QTest::addColumn<bool>("dark");
        QTest::newRow("100 %, light") << 1.0 << false;
        QTest::newRow("175 %, dark") << 1.75 << true;
    }
    void aLongStepStaysWhole() {
        QFETCH(double, scale);
        QFETCH(bool, dark);
        RecallModeWorld w;
        QWidget window;
        // Theme and text scale come first because the style sheet and the body font are then built
        // from this window.
        theme_context::setDark(&window, dark);
        theme_context::setTextScale(&window, scale);
        window.setStyleSheet(AppStyleSheet::build(&window));
        window.setFont(AppTokens::body(&window).font);
        window.resize(640, 760);
        auto* column = new QVBoxLayout(&window);
        VozazaItem item;
        item.steps = kSteps;
        // The window is the parent and deletes the chain; the world, declared earlier, is still
        // alive at that point.
        auto* chain = new ChainMode(item, w.rate(), &window);
        ChainMode& mode = *chain;
        column->addWidget(chain);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // An untouched neighbour gives the height of one line at the current text scale, so no
        // pixel value has to be fixed here.
        const int oneLine = mode.fields()[1]->height();
        const QString longStep = QStringLiteral("Renin is released from the juxtaglomerular cells of the afferent arteriole when renal perfusion pressure falls");
        QPlainTextEdit* first = mode.fields()[0]->editor();
        first->setFocus();
        QTest::keyClicks(first, longStep);
        // Tab has to move the focus on and not be typed into the field: the focus check and the
        // exact text comparison below cover both.
        QTest::keyClick(first, Qt::Key_Tab);
        QCoreApplication::processEvents();
        QVERIFY(!first->hasFocus());
        QCOMPARE(mode.fields()[0]->text(), longStep);
        // Grown past one line, with nothing scrolled out of the field.
        QVERIFY2(mode.fields()[0]->height() > oneLine, qPrintable(QStringLiteral("%1 vs %2").arg(mode.fields()[0]->height()).arg(oneLine)));
        QCOMPARE(first->verticalScrollBar()->maximum(), 0);
        QCOMPARE(first->horizontalScrollBar()->maximum(), 0);
        // The row's name becomes part of the picture's name: "100 %, light" turns into
        // "100_%,_light" and then, without the percent sign and comma, "100__light".
        recallModeShot(&window, QStringLiteral("mode_chain_long_step_%1").arg(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('_')).remove(QLatin1Char('%')).remove(QLatin1Char(',')));
    }

    // With no steps there is nothing to type, yet the check button still works, and 0 of 0 is
    // reported once as again and not correct.
    void noSteps() {
        RecallModeWorld w;
        VozazaItem item;
        item.topic = QStringLiteral("RAAS");
        ChainMode mode(item, w.rate());
        mode.resize(640, 520);
        mode.show();
        QCOMPARE(RecallModeWorld::texts(&mode, QStringLiteral("recallChipText")), QStringList{"RAAS"});
        QVERIFY(mode.fields().isEmpty());
        RecallModeWorld::click(mode.findChild<QWidget*>(QStringLiteral("chainCheck")));
        QVERIFY(RecallModeWorld::waitFor([&] { return w.rated.size() == 1; }));
        QCOMPARE(w.rated[0].rating, VozazaRating::again);
        QVERIFY(!w.rated[0].correct);
    }
};

REGISTER_TEST(ChainModeTest);
#include "chain_mode_test.moc"
