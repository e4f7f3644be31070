#include <QPushButton>
#include <QTest>

#include "app/shell/debug_overlay.h"
#include "tests/support/test_registry.h"

namespace {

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
};

REGISTER_TEST(DebugOverlayTest);
#include "debug_overlay_test.moc"
