/*
 * Opens the keyboard-shortcuts dialog on a DialogStage window and drives it with simulated clicks,
 * keys and wheel turns; one test builds the dialog alone to read its contents. Each opening goes
 * through showDesktopShortcutsOverlay(), whose task is handed to flows_, and the test then polls
 * until the dialog or its layer can be found. Closing the dialog must let that task end, which
 * flows_.allDone() reports. flows_ outlives the single tests, so each one that opens the dialog
 * waits for this before its local stage is destroyed.
 */
#include <QAbstractButton>
#include <QApplication>
#include <QWheelEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include "app/helpers/app_fonts.h"
#include "app/shell/no_thumb_scroll_behavior.h"
#include "app/widgets/desktop_shortcuts_dialog.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_text.h"
#include "tests/app/platform_services/platform_dialogs.h"
#include "tests/support/test_registry.h"
#include "tests/support/build_paths.h"
#include "tests/support/save_shot.h"

using namespace platform_testing;

// The keyboard-shortcuts help: its sections and rows, and the ways it closes.
class ShortcutsDialogTest : public QObject {
    Q_OBJECT
    Flows flows_;

private slots:
    // Runs once before the first test, so the dialogs are built with the app's fonts already
    // loaded.
    void initTestCase() { AppFonts::load({build_paths::appFonts()}); }

    void listsEverySectionInOrder() {
        DesktopShortcutsDialog dialog;
        QStringList headings;
        QList<int> rows;
        // findChildren() searches the whole widget tree by object name and follows child order, so
        // the two lists check the order of the sections as well as their content.
        for (QWidget* section : dialog.findChildren<QWidget*>(QStringLiteral("ShortcutSection"))) {
            headings << section->findChild<KitText*>(QStringLiteral("ShortcutSectionHeading"))->text();
            rows << int(section->findChildren<QWidget*>(QStringLiteral("ShortcutRow")).size());
        }
        QCOMPARE(headings, (QStringList{"GLOBAL", "HOME", "MCQ ATTEMPT", "TIMED EXAM", "NOTES READER"}));
        // 22 rows in all. Counted through from 0, the sections start at rows 0, 2, 7, 13 and 18,
        // so at(12) below is the last row of MCQ ATTEMPT and at(18) the first of NOTES READER.
        QCOMPARE(rows, (QList<int>{2, 5, 6, 5, 4}));
        // Every row names its keys for screen readers, in table order.
        const auto all = dialog.findChildren<QWidget*>(QStringLiteral("ShortcutRow"));
        QCOMPARE(all.first()->accessibleName(), QStringLiteral("Ctrl+K: Open Unified Search"));
        QCOMPARE(all.at(12)->accessibleName(), QStringLiteral("B: Bookmark question"));
        QCOMPARE(all.at(18)->accessibleName(), QStringLiteral("Ctrl+\\: Split view (PDF + notes)"));
        // Its panel has the tighter 16-px corner, not the kit dialogs' 20.
        QCOMPARE(dialog.property(kit_host::kDialogCornerRadiusProperty).toDouble(), 16.0);
    }

    void closes_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("close button") << "button";
        QTest::newRow("escape") << "escape";
        QTest::newRow("enter") << "enter";
        QTest::newRow("click outside") << "outside";
    }
    void closes() {
        QFETCH(QString, how);
        DialogStage stage;
        stage.show();
        QVERIFY(QTest::qWaitForWindowExposed(&stage));
        flows_.start(showDesktopShortcutsOverlay(&stage));
        // The dialog need not exist yet when start() returns, so the test polls, running the event
        // loop, before it takes the pointer.
        QTRY_VERIFY(openDialog<DesktopShortcutsDialog>(&stage));
        auto* dialog = openDialog<DesktopShortcutsDialog>(&stage);
        QVERIFY(dialog->width() <= 720 && dialog->height() <= 640);
        if (how == "button") QTest::mouseClick(dialog->findChild<QAbstractButton*>(QStringLiteral("CloseButton")), Qt::LeftButton);
        if (how == "escape") QTest::keyClick(dialog->findChild<QAbstractButton*>(QStringLiteral("CloseButton")), Qt::Key_Escape);
        if (how == "enter") QTest::keyClick(dialog, Qt::Key_Return);
        // (5, 5) lies in the layer's top-left corner, so the click lands beside the panel and not
        // on it.
        if (how == "outside") QTest::mouseClick(openDialogLayer(&stage), Qt::LeftButton, {}, QPoint(5, 5));
        QTRY_VERIFY(flows_.allDone());
        // Checked without polling: once the task has ended, the layer must already be gone.
        QVERIFY(!openDialogLayer(&stage));
    }

    // A list longer than the dialog shows its bar and moves by keys while the close button keeps
    // the focus (so Enter and Escape still close it).
    void scrollsByKeys() {
        DialogStage stage;
        // A window 420 px high is too low for the whole list, which forces it to scroll.
        stage.resize(900, 420);
        stage.show();
        QVERIFY(QTest::qWaitForWindowExposed(&stage));
        flows_.start(showDesktopShortcutsOverlay(&stage));
        QTRY_VERIFY(openDialog<DesktopShortcutsDialog>(&stage));
        auto* dialog = openDialog<DesktopShortcutsDialog>(&stage);
        auto* area = dialog->findChild<QScrollArea*>(QStringLiteral("ShortcutsScroll"));
        QVERIFY(area);
        QScrollBar* bar = area->verticalScrollBar();
        // The bar has no range until the layout has measured the list against the viewport, hence
        // the polling.
        QTRY_VERIFY(bar->maximum() > 0);
        QVERIFY(bar->isVisible());
        auto* close = dialog->findChild<QAbstractButton*>(QStringLiteral("CloseButton"));
        QTRY_VERIFY(close->hasFocus());
        // The keys go to the focused close button, not to the scroll area, so they have to find
        // their way to the list from there. The bar is read straight after each key, so the move
        // must happen within the call.
        QTest::keyClick(close, Qt::Key_Down);
        QVERIFY(bar->value() > 0);
        QTest::keyClick(close, Qt::Key_End);
        QCOMPARE(bar->value(), bar->maximum());
        QTest::keyClick(close, Qt::Key_PageUp);
        QVERIFY(bar->value() < bar->maximum());
        QTest::keyClick(close, Qt::Key_Home);
        QCOMPARE(bar->value(), 0);
        QTest::keyClick(close, Qt::Key_Escape);
        QTRY_VERIFY(flows_.allDone());
    }

    // The wheel moves the list wherever the turn lands: passed up from the row under the
    // pointer, kept on that row as a scroll under way is (Qt hands such a turn to the widget
    // under the pointer alone), or over the dialog's heading; the bar follows.
    void scrollsByWheel_data() {
        QTest::addColumn<QString>("where");
        QTest::newRow("row, passed up") << "row";
        QTest::newRow("row, scroll under way") << "row held";
        QTest::newRow("heading") << "heading";
    }
    void scrollsByWheel() {
        QFETCH(QString, where);
        NoThumbScrollBehavior::install();
        DialogStage stage;
        stage.resize(900, 420);
        stage.show();
        QVERIFY(QTest::qWaitForWindowExposed(&stage));
        flows_.start(showDesktopShortcutsOverlay(&stage));
        QTRY_VERIFY(openDialog<DesktopShortcutsDialog>(&stage));
        auto* dialog = openDialog<DesktopShortcutsDialog>(&stage);
        auto* area = dialog->findChild<QScrollArea*>(QStringLiteral("ShortcutsScroll"));
        QVERIFY(area);
        QScrollBar* bar = area->verticalScrollBar();
        QTRY_VERIFY(bar->maximum() > 0);
        // The heading case aims at the dialog itself, 20 px below its top edge and so outside the
        // list; both row cases aim at the middle of the list's viewport.
        QWidget* over = where == "heading" ? static_cast<QWidget*>(dialog) : area->viewport();
        const QPoint at = where == "heading" ? QPoint(dialog->width() / 2, 20) : area->viewport()->rect().center();
        const QPoint global = over->mapToGlobal(at);
        // childAt() gives the deepest child at the point, or null where there is none; the turn
        // then starts at the outer widget.
        QWidget* under = over->childAt(at) ? over->childAt(at) : over;
        const bool held = where == "row held";
        // As the system delivers a turn: to the deepest widget under the pointer, then (unless it
        // belongs to a scroll under way) up its parents until one takes it.
        const auto turn = [&](int angle) {
            for (QWidget* w = under; w; w = w->parentWidget()) {
                const QPointF p = w->mapFromGlobal(QPointF(global));
                // The angle is in eighths of a degree, so 120 is one 15-degree notch, and a
                // negative one moves the list down. Each widget gets a new event, with the point
                // in its own coordinates and an accepted flag no earlier widget has touched.
                QWheelEvent wheel(p, QPointF(global), QPoint(), QPoint(0, angle), Qt::NoButton, Qt::NoModifier,
                                  held ? Qt::ScrollUpdate : Qt::NoScrollPhase, false);
                // A held turn stops after the first widget, accepted or not; otherwise the climb
                // ends at the widget that accepts it or at the window.
                if ((QApplication::sendEvent(w, &wheel) && wheel.isAccepted()) || held || w->isWindow()) return;
            }
        };
        turn(-120);
        // Polled, unlike the key test, so the bar may arrive at its new value over several event
        // loop passes.
        QTRY_VERIFY(bar->value() > 0);
        const int down = bar->value();
        turn(-120);
        QTRY_VERIFY(bar->value() > down);
        // Two notches up undo the two down, and the bar must come to rest exactly at 0.
        turn(120);
        turn(120);
        QTRY_COMPARE(bar->value(), 0);
        QTest::keyClick(dialog->findChild<QAbstractButton*>(QStringLiteral("CloseButton")), Qt::Key_Escape);
        QTRY_VERIFY(flows_.allDone());
    }

    void screenshots() {
        for (bool dark : {false, true}) {
            DialogStage stage(dark);
            stage.show();
            QVERIFY(QTest::qWaitForWindowExposed(&stage));
            flows_.start(showDesktopShortcutsOverlay(&stage));
            QTRY_VERIFY(openDialogLayer(&stage));
            // The poll above ends as soon as the layer exists; the pause gives it time to finish
            // appearing before the grab.
            QTest::qWait(350);
            QVERIFY(testing_support::saveShot(stage.grab(), screenshotDir() + QStringLiteral("/shortcuts_%1.png").arg(dark ? "dark" : "light")));
            kit_host::close(openDialogLayer(&stage)->content());
            // The stage is local to this pass of the loop and the task was given its address, so
            // the task has to end first.
            QTRY_VERIFY(flows_.allDone());
        }
    }
};

REGISTER_TEST(ShortcutsDialogTest);

#include "shortcuts_dialog_test.moc"
