#include <QDir>
#include <QTest>

#include "app/helpers/app_fonts.h"
#include "app/widgets/kit_gallery_page.h"
#include "tests/support/test_registry.h"

// Renders the UI kit gallery and saves its light and dark halves for a look at the kit.
class KitGalleryTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        const QStringList families = AppFonts::load({QStringLiteral(APP_FONTS_DIR)});
        QVERIFY(families.contains(QStringLiteral("Jost")));
    }

    void screenshots() {
        const QString dir = QStringLiteral(TEST_BINARY_DIR) + QStringLiteral("/screenshots");
        QDir().mkpath(dir);
        KitGalleryPage page([] {});
        page.resize(1300, 3400);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QTest::qWait(400);  // strips and panels finish their size animations
        page.freezeAnimations();
        QVERIFY(page.lightPanel()->grab().save(dir + QStringLiteral("/kit_gallery_light.png")));
        QVERIFY(page.darkPanel()->grab().save(dir + QStringLiteral("/kit_gallery_dark.png")));
    }
};

REGISTER_TEST(KitGalleryTest);
#include "kit_gallery_test.moc"
