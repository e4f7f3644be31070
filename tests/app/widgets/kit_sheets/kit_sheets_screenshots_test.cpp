/*
 * Takes one picture per catalogue name and theme, each on a Stage of its own. Pages are laid in
 * before the window is shown, while sheets and dialogs are opened only once it is exposed.
 */
#include <QDir>
#include <QTest>
#include <vector>

#include "app/helpers/app_fonts.h"
#include "app/widgets/kit_host.h"
#include "tests/app/widgets/kit_sheets/kit_sheet_catalog.h"
#include "tests/support/test_registry.h"
#include "tests/support/build_paths.h"
#include "tests/support/save_shot.h"

using namespace kit_sheet_catalog;

// Saves every kit sheet in light and dark under <build>/screenshots for a look.
class KitSheetsScreenshotsTest : public QObject {
    Q_OBJECT
private slots:
    // The sheets get no actions: they ask nothing of the server.
    void initTestCase() { AppFonts::load({build_paths::appFonts()}); }

    // Pages are included here, so every name gets a row.
    void sheets_data() {
        QTest::addColumn<QString>("name");
        for (const QString& n : names()) QTest::newRow(qPrintable(n)) << n;
    }
    void sheets() {
        QFETCH(QString, name);
        const QString dir = build_paths::built(QStringLiteral("screenshots"));
        QDir().mkpath(dir);
        for (bool dark : {false, true}) {
            Stage stage(dark);
            stage.resize(sizeFor(name));
            QWidget* content = make(name);
            const Presentation how = presentation(name);
            if (how == Presentation::page) stage.fill(content);
            stage.show();
            QVERIFY(QTest::qWaitForWindowExposed(&stage));
            if (how == Presentation::sheet) shown_.push_back(kit_host::showSheet(&stage, content));
            if (how == Presentation::dialog) shown_.push_back(kit_host::showDialog(&stage, content));
            QTest::qWait(250);  // row fades and first layouts settle
            // The name and theme form the file name: "palette" in dark gives
            // kit_sheet_palette_dark.png.
            QVERIFY(testing_support::saveShot(stage.grab(), dir + QStringLiteral("/kit_sheet_%1_%2.png").arg(name, dark ? "dark" : "light")));
            // The overlay is closed while its stage still exists, as the stage is destroyed at the
            // end of this pass. A page simply goes with it.
            if (how != Presentation::page) kit_host::close(content);
        }
    }

private:
    // Keeps the tasks beyond the loop pass that started them.
    std::vector<QCoro::Task<QVariant>> shown_;
};

REGISTER_TEST(KitSheetsScreenshotsTest);
#include "kit_sheets_screenshots_test.moc"
