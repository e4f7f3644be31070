/*
 * Loads the app's fonts, then shows one gallery page and saves three pictures of it. The fonts
 * come first because initTestCase runs before the test slots, and a failure there keeps them from
 * running. The light and dark panels are grabbed before the page is switched to the high contrast
 * skin.
 */
#include <QDir>
#include <QTest>

#include "app/helpers/app_fonts.h"
#include "app/helpers/app_skin_service.h"
#include "app/shell/app_style.h"
#include "app/shell/gallery_page.h"
#include "tests/support/test_registry.h"
#include "tests/support/build_paths.h"
#include "tests/support/save_shot.h"

// Renders the design gallery and saves its light and dark halves for a look at the design.
class GalleryTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        const QStringList families = AppFonts::load({build_paths::appFonts()});
        QVERIFY2(families.contains(QStringLiteral("Jost")), qPrintable(families.join(QLatin1Char(','))));
        QVERIFY(families.contains(QStringLiteral("DM Sans")));
    }

    void screenshots() {
        const QString dir = build_paths::built(QStringLiteral("screenshots"));
        QDir().mkpath(dir);
        auto* style = new AppStyle;
        GalleryPage page;
        page.setStyle(style);
        // QWidget::setStyle does not reach child widgets, so each one is given the style itself.
        for (QWidget* w : page.findChildren<QWidget*>()) w->setStyle(style);
        page.resize(1500, 1900);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QTest::qWait(50);
        QVERIFY(testing_support::saveShot(page.lightPanel()->grab(), dir + QStringLiteral("/gallery_light.png")));
        QVERIFY(testing_support::saveShot(page.darkPanel()->grab(), dir + QStringLiteral("/gallery_dark.png")));

        page.previewSkin(AppSkin::highContrast);
        // Repeated after the skin change so that a child created since the first pass gets the
        // style too.
        for (QWidget* w : page.findChildren<QWidget*>()) w->setStyle(style);
        QTest::qWait(50);
        QVERIFY(testing_support::saveShot(page.grab(), dir + QStringLiteral("/gallery_high_contrast.png")));
    }
};

REGISTER_TEST(GalleryTest);
#include "gallery_test.moc"
