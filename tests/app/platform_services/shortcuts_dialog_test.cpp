#include <QAbstractButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include "app/helpers/app_fonts.h"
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
    void initTestCase() { AppFonts::load({build_paths::appFonts()}); }

    void listsEverySectionInOrder() {
        DesktopShortcutsDialog dialog;
        QStringList headings;
        QList<int> rows;
        for (QWidget* section : dialog.findChildren<QWidget*>(QStringLiteral("ShortcutSection"))) {
            headings << section->findChild<KitText*>(QStringLiteral("ShortcutSectionHeading"))->text();
            rows << int(section->findChildren<QWidget*>(QStringLiteral("ShortcutRow")).size());
        }
        QCOMPARE(headings, (QStringList{"GLOBAL", "MCQ ATTEMPT", "TIMED EXAM", "NOTES READER"}));
        QCOMPARE(rows, (QList<int>{7, 6, 5, 4}));
        // Every row names its keys for screen readers, in table order.
        const auto all = dialog.findChildren<QWidget*>(QStringLiteral("ShortcutRow"));
        QCOMPARE(all.first()->accessibleName(), QStringLiteral("Ctrl+K: Open Unified Search"));
        QCOMPARE(all.at(12)->accessibleName(), QStringLiteral("B: Bookmark question"));
        QCOMPARE(all.at(18)->accessibleName(), QStringLiteral("Ctrl+\\: Split view (PDF + notes)"));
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
        QTRY_VERIFY(openDialog<DesktopShortcutsDialog>(&stage));
        auto* dialog = openDialog<DesktopShortcutsDialog>(&stage);
        QVERIFY(dialog->width() <= 720 && dialog->height() <= 640);
        if (how == "button") QTest::mouseClick(dialog->findChild<QAbstractButton*>(QStringLiteral("CloseButton")), Qt::LeftButton);
        if (how == "escape") QTest::keyClick(dialog->findChild<QAbstractButton*>(QStringLiteral("CloseButton")), Qt::Key_Escape);
        if (how == "enter") QTest::keyClick(dialog, Qt::Key_Return);
        if (how == "outside") QTest::mouseClick(openDialogLayer(&stage), Qt::LeftButton, {}, QPoint(5, 5));
        QTRY_VERIFY(flows_.allDone());
        QVERIFY(!openDialogLayer(&stage));
    }

    // A list longer than the dialog shows its bar and moves by keys while the close button keeps
    // the focus (so Enter and Escape still close it).
    void scrollsByKeys() {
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
        QVERIFY(bar->isVisible());
        auto* close = dialog->findChild<QAbstractButton*>(QStringLiteral("CloseButton"));
        QTRY_VERIFY(close->hasFocus());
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

    void screenshots() {
        for (bool dark : {false, true}) {
            DialogStage stage(dark);
            stage.show();
            QVERIFY(QTest::qWaitForWindowExposed(&stage));
            flows_.start(showDesktopShortcutsOverlay(&stage));
            QTRY_VERIFY(openDialogLayer(&stage));
            QTest::qWait(350);
            QVERIFY(testing_support::saveShot(stage.grab(), screenshotDir() + QStringLiteral("/shortcuts_%1.png").arg(dark ? "dark" : "light")));
            kit_host::close(openDialogLayer(&stage)->content());
            QTRY_VERIFY(flows_.allDone());
        }
    }
};

REGISTER_TEST(ShortcutsDialogTest);

#include "shortcuts_dialog_test.moc"
