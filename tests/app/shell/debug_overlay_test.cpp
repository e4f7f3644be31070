#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "app/shell/debug_overlay.h"
#include "app/shell/debug_overlay_controller.h"
#include "tests/support/await_task.h"
#include "tests/support/temp_app_dirs.h"
#include "tests/support/test_registry.h"

namespace {

// The overlay's once-a-second refresh, running or not.
bool ticking(const QWidget* overlay) {
    for (const QTimer* timer : overlay->findChildren<QTimer*>(Qt::FindDirectChildrenOnly))
        if (timer->interval() == 1000 && timer->isActive()) return true;
    return false;
}

bool hasPanelButton(const QWidget* overlay) {
    for (const QPushButton* button : overlay->findChildren<QPushButton*>())
        if (button->text().contains(QStringLiteral("Turn off overlay"))) return true;
    return false;
}

}  // namespace

// Every start wraps the app in the overlay; its panel (a card of rows and buttons) is built only
// when it is first opened.
class DebugOverlayTest : public QObject {
    Q_OBJECT
private slots:
    void thePanelIsBuiltWhenFirstOpened() {
        DebugOverlay overlay(new QWidget);
        overlay.resize(800, 600);
        overlay.show();
        QVERIFY(!hasPanelButton(&overlay));
        overlay.setPanelOpen(true);
        QVERIFY(hasPanelButton(&overlay));
        overlay.setPanelOpen(false);
        overlay.setPanelOpen(true);  // opened again: the same panel
        int buttons = 0;
        for (const QPushButton* button : overlay.findChildren<QPushButton*>())
            if (button->text().contains(QStringLiteral("Turn off overlay"))) ++buttons;
        QCOMPARE(buttons, 1);
    }

    // Switched off, the overlay shows nothing and its clock rests; switched on, the clock runs
    // for the panel's time, and stops again when it is switched off.
    void itsClockRunsOnlyWhileItIsOn() {
        testing_support::TempAppDirs dirs;
        DebugOverlayController& controller = DebugOverlayController::instance();
        controller.resetForTests();
        DebugOverlay overlay(new QWidget);
        overlay.show();
        QVERIFY(!ticking(&overlay));
        testing_support::awaitTask(controller.setEnabled(true));
        QTRY_VERIFY(ticking(&overlay));
        testing_support::awaitTask(controller.setEnabled(false));
        QTRY_VERIFY(!ticking(&overlay));
        controller.resetForTests();
    }
};

REGISTER_TEST(DebugOverlayTest);
#include "debug_overlay_test.moc"
