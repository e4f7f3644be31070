#include <QImage>
#include <QPalette>
#include <QPushButton>
#include <algorithm>
#include <QRegularExpression>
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

QPushButton* buttonWith(const QWidget* overlay, const QString& text) {
    for (QPushButton* button : overlay->findChildren<QPushButton*>())
        if (button->isVisible() && button->text().contains(text)) return button;
    return nullptr;
}

QString rowValue(const DebugOverlay& overlay, const QString& label) {
    for (const auto& [name, value] : overlay.panelRows())
        if (name == label) return value;
    return {};
}

// The route strip: the band that lets clicks through to the screen below it.
QWidget* strip(const QWidget* overlay) {
    for (QWidget* w : overlay->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (w->testAttribute(Qt::WA_TransparentForMouseEvents)) return w;
    return nullptr;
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

    // On, the strip and the panel name the screen on top from the screen registry ("—" and
    // "lib/app/routes" for a route it lacks); the bubble opens the panel in the strip's place.
    // "Turn off overlay" switches it off and closes the panel; on again, the strip is back with
    // the panel closed.
    void stripAndPanelNameTheScreenOnTop_data() {
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("screenClass");
        QTest::addColumn<QString>("file");
        QTest::newRow("registered") << "profilev2" << "ProfileScreenV2" << "lib/modules/dashboard/profile_screen_v2";
        QTest::newRow("not registered") << "nosuchScreen" << "—" << "lib/app/routes";
    }
    void stripAndPanelNameTheScreenOnTop() {
        QFETCH(QString, route);
        QFETCH(QString, screenClass);
        QFETCH(QString, file);
        testing_support::TempAppDirs dirs;
        DebugOverlayController& controller = DebugOverlayController::instance();
        controller.resetForTests();
        DebugOverlay overlay(new QWidget);
        overlay.resize(800, 600);
        overlay.show();
        QVERIFY(QTest::qWaitForWindowExposed(&overlay));
        QVERIFY(!strip(&overlay)->isVisible());
        testing_support::awaitTask(controller.setEnabled(true));
        controller.setRoute(route);
        QTRY_COMPARE(overlay.stripText(), QStringLiteral("📄 ") + screenClass + QStringLiteral(" · 🔗 ") + route);
        QTRY_VERIFY(strip(&overlay)->isVisible());

        QPushButton* bubble = buttonWith(&overlay, QStringLiteral("🐛"));
        QVERIFY(bubble);
        QTest::mouseClick(bubble, Qt::LeftButton);
        QVERIFY(overlay.panelOpen());
        QTRY_VERIFY(!strip(&overlay)->isVisible());
        QCOMPARE(rowValue(overlay, QStringLiteral("Widget")), screenClass);
        QCOMPARE(rowValue(overlay, QStringLiteral("File")), file);
        QCOMPARE(rowValue(overlay, QStringLiteral("Route")), route);
        QCOMPARE(rowValue(overlay, QStringLiteral("Size")), QStringLiteral("800 × 600"));
        QCOMPARE(rowValue(overlay, QStringLiteral("Platform")), QStringLiteral("linux"));
        QVERIFY(QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d$")).match(rowValue(overlay, QStringLiteral("Time"))).hasMatch());

        QPushButton* off = buttonWith(&overlay, QStringLiteral("Turn off overlay"));
        QVERIFY(off);
        QTest::mouseClick(off, Qt::LeftButton);
        QTRY_VERIFY(!controller.enabled());
        QTRY_VERIFY(!overlay.panelOpen());
        QVERIFY(!strip(&overlay)->isVisible());

        testing_support::awaitTask(controller.setEnabled(true));
        QTRY_VERIFY(strip(&overlay)->isVisible());
        QVERIFY(!overlay.panelOpen());
        controller.resetForTests();
    }

    // The bug bubble sits 8 px from the right and 76 px from the bottom and casts a small shadow:
    // over a white screen the pixels just under the circle are darkened, those beside the strip
    // stay white.
    void theBubbleCastsASmallShadow() {
        testing_support::TempAppDirs dirs;
        DebugOverlayController& controller = DebugOverlayController::instance();
        controller.resetForTests();
        auto* screen = new QWidget;
        screen->setAutoFillBackground(true);
        QPalette palette = screen->palette();
        palette.setColor(QPalette::Window, Qt::white);
        screen->setPalette(palette);
        DebugOverlay overlay(screen);
        overlay.resize(400, 300);
        overlay.show();
        QVERIFY(QTest::qWaitForWindowExposed(&overlay));
        testing_support::awaitTask(controller.setEnabled(true));
        QPushButton* bubble = nullptr;
        QTRY_VERIFY((bubble = buttonWith(&overlay, QStringLiteral("🐛"))));
        QCOMPARE(bubble->geometry(), QRect(400 - 8 - 32, 300 - 76 - 32, 32, 32));
        const QImage picture = overlay.grab().toImage();
        const qreal dpr = picture.devicePixelRatio();
        const auto at = [&](int x, int y) { return picture.pixelColor(int(x * dpr), int(y * dpr)); };
        const QRect circle = bubble->geometry();
        QVERIFY2(at(circle.center().x(), circle.bottom() + 2).lightness() < 250,
                 qPrintable(at(circle.center().x(), circle.bottom() + 2).name()));
        QCOMPARE(at(circle.left() - 20, circle.center().y()), QColor(Qt::white));
        controller.resetForTests();
    }

    // The panel's rows and buttons grow once the app's fonts and style are in (they load after
    // the first frame, and the theme can change under an open panel): the card grows with them
    // rather than squeeze its buttons or cut them off at its bottom edge.
    void thePanelGrowsWithItsContent() {
        testing_support::TempAppDirs dirs;
        DebugOverlayController& controller = DebugOverlayController::instance();
        controller.resetForTests();
        DebugOverlay overlay(new QWidget);
        overlay.resize(800, 600);
        overlay.show();
        QVERIFY(QTest::qWaitForWindowExposed(&overlay));
        testing_support::awaitTask(controller.setEnabled(true));
        overlay.setPanelOpen(true);
        QTest::qWait(20);
        overlay.setStyleSheet(QStringLiteral("QPushButton { min-height: 30px; } QLabel { font-size: 15px; }"));
        const auto panelButtons = [&overlay] {
            QList<QPushButton*> out;
            for (QPushButton* b : overlay.findChildren<QPushButton*>())
                if (b->isVisible() && b->text().contains(QStringLiteral("  "))) out << b;
            return out;
        };
        QCOMPARE(panelButtons().size(), 4);
        const auto allFit = [&panelButtons] {
            const QList<QPushButton*> buttons = panelButtons();
            return std::all_of(buttons.cbegin(), buttons.cend(), [](const QPushButton* b) {
                return b->height() >= b->sizeHint().height() && b->parentWidget()->rect().contains(b->geometry());
            });
        };
        // Well before the once-a-second refresh could size the card again.
        QTRY_VERIFY_WITH_TIMEOUT(allFit(), 300);
        QWidget* card = panelButtons().first()->parentWidget();
        QCOMPARE(card->geometry().right(), 800 - 8 - 1);
        QCOMPARE(card->geometry().bottom(), 600 - 96 - 1);
        controller.resetForTests();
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
