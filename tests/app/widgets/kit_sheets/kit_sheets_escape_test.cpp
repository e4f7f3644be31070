/*
 * Opens each sheet and dialog of the catalogue over a fresh Stage, moves the focus by Tab, presses
 * the closing key and checks what is left. The data function makes the rows from names(), and
 * escapeClosesIt() runs once for each. A close counts only when the task from kit_host is ready,
 * the overlay is gone and the focus is not outside the stage.
 */
#include <QApplication>
#include <QPointer>
#include <QTest>
#include <vector>

#include "app/helpers/app_fonts.h"
#include "app/shell/overlay_layer.h"
#include "app/widgets/kit_host.h"
#include "tests/app/widgets/kit_sheets/kit_sheet_catalog.h"
#include "tests/support/build_paths.h"
#include "tests/support/test_registry.h"

using namespace kit_sheet_catalog;

// Every sheet and dialog of the kit closes on Escape, wherever its keys are: as it opened, on
// its first control, a few Tab stops on (a field, a list, a calendar among them), and Alt+Left
// does the same. None of its controls keeps the key for itself, and the keys go back to the
// window beneath.
class KitSheetsEscapeTest : public QObject {
    Q_OBJECT
    std::vector<QCoro::Task<QVariant>> shown_;

    // Toasts are overlay layers too, so they are passed over. Null means nothing is open, which
    // the test relies on both to wait for the opening and to confirm the close.
    static OverlayLayer* openLayer(QWidget* stage) {
        for (OverlayLayer* layer : stage->findChildren<OverlayLayer*>())
            if (layer->isVisible() && layer->kind() != OverlayLayer::Kind::toast) return layer;
        return nullptr;
    }

private slots:
    void initTestCase() { AppFonts::load({build_paths::appFonts()}); }

    void escapeClosesIt_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("tabs");
        QTest::addColumn<bool>("altLeft");
        for (const QString& name : names()) {
            // Pages sit in the stage's own layout and have no overlay to close.
            if (presentation(name) == Presentation::page) continue;
            for (const int tabs : {0, 1, 3}) QTest::newRow(qPrintable(QStringLiteral("%1, %2 Tabs").arg(name).arg(tabs))) << name << tabs << false;
            QTest::newRow(qPrintable(name + QStringLiteral(", Alt+Left"))) << name << 1 << true;
        }
    }
    void escapeClosesIt() {
        QFETCH(QString, name);
        QFETCH(int, tabs);
        QFETCH(bool, altLeft);
        Stage stage(false);
        stage.resize(sizeFor(name));
        stage.show();
        stage.activateWindow();
        // Without an active window there is no focus widget to send keys to.
        QVERIFY(QTest::qWaitForWindowActive(&stage));
        QPointer<QWidget> content = make(name);
        shown_.push_back(presentation(name) == Presentation::dialog ? kit_host::showDialog(&stage, content) : kit_host::showSheet(&stage, content));
        // The reference holds because nothing more is pushed to the vector during this row.
        QCoro::Task<QVariant>& shown = shown_.back();
        QTRY_VERIFY(openLayer(&stage));
        // Closing may delete the layer; the QPointer then turns null, which the later check
        // accepts as closed.
        QPointer<OverlayLayer> layer = openLayer(&stage);
        QTRY_VERIFY(QApplication::focusWidget() && layer->isAncestorOf(QApplication::focusWidget()));
        for (int i = 0; i < tabs; ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* keys = QApplication::focusWidget();
        // isAncestorOf() is false for the widget itself, so the layer is compared separately.
        QVERIFY2(keys && (keys == layer || layer->isAncestorOf(keys)), "the keys left the sheet on Tab");
        // Put together before the key press, as the close may delete the widget it describes.
        const QString on = QStringLiteral("%1 \"%2\"").arg(QString::fromLatin1(keys->metaObject()->className()), keys->accessibleName());
        if (altLeft) QTest::keyClick(keys, Qt::Key_Left, Qt::AltModifier);
        else QTest::keyClick(keys, Qt::Key_Escape);
        QVERIFY2(QTest::qWaitFor([&] { return shown.isReady(); }, 2000), qPrintable(QStringLiteral("it stays open, the keys on ") + on));
        QTRY_VERIFY(!layer || !layer->isVisible());
        QVERIFY(!openLayer(&stage));
        QVERIFY(QApplication::focusWidget() == &stage || !QApplication::focusWidget() || stage.isAncestorOf(QApplication::focusWidget()));
    }
};

REGISTER_TEST(KitSheetsEscapeTest);
#include "kit_sheets_escape_test.moc"
