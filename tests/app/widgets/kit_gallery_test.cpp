#include <QDir>
#include <QTest>

#include "app/helpers/app_fonts.h"
#include "app/shell/kit_gallery_page.h"
#include "tests/support/test_registry.h"
#include "tests/support/build_paths.h"
#include "tests/support/save_shot.h"

// Renders the UI kit gallery and saves its light and dark halves for a look at the kit.
class KitGalleryTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        const QStringList families = AppFonts::load({build_paths::appFonts()});
        QVERIFY(families.contains(QStringLiteral("Jost")));
    }

    void screenshots() {
        const QString dir = build_paths::built(QStringLiteral("screenshots"));
        QDir().mkpath(dir);
        KitGalleryPage page([] {});
        page.resize(1300, 1400);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QTest::qWait(400);  // strips and panels finish their size animations
        page.freezeAnimations();
        QVERIFY(testing_support::saveShot(page.lightPanel()->grab(), dir + QStringLiteral("/kit_gallery_light.png")));
        QVERIFY(testing_support::saveShot(page.darkPanel()->grab(), dir + QStringLiteral("/kit_gallery_dark.png")));
        // The panels in parts, each small enough to read at full size.
        for (QWidget* panel : {page.lightPanel(), page.darkPanel()}) {
            const QString name = panel == page.lightPanel() ? QStringLiteral("light") : QStringLiteral("dark");
            for (int part = 0; part * 1200 < panel->height(); ++part) {
                const QRect area(0, part * 1200, panel->width(), std::min(1200, panel->height() - part * 1200));
                QVERIFY(testing_support::saveShot(panel->grab(area), dir + QStringLiteral("/kit_gallery_%1_part%2.png").arg(name).arg(part + 1)));
            }
        }
    }
};

REGISTER_TEST(KitGalleryTest);
#include "kit_gallery_test.moc"
