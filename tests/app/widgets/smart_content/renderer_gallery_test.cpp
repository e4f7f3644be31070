/*
 * Builds one gallery page from the sandbox's question file plus the built-in hard cases and checks
 * it as a whole. The JSON is turned into samples, the page lays them out in a light and a dark
 * panel, and the fake loader answers the image requests and records them. The checks then read the
 * widgets back: heights, requested addresses, shown words and image sources. Last, both panels are
 * saved as pictures in slices.
 */
#include <QDir>
#include <QFile>
#include <QLayout>
#include <QTest>

#include "app/helpers/app_fonts.h"
#include "app/widgets/smart_content/renderer_gallery_page.h"
#include "app/widgets/smart_content/rich_text_view.h"
#include "app/widgets/smart_content/smart_image.h"
#include "app/widgets/smart_content/smart_question_content.h"
#include "tests/app/widgets/fake_image_loader.h"
#include "tests/support/test_registry.h"
#include "tests/support/build_paths.h"
#include "tests/support/save_shot.h"

// Every question of the sandbox's bank and the hard cases through the renderer, light and dark;
// the screenshots are saved for a look.
class RendererGalleryTest : public QObject {
    Q_OBJECT
private slots:
    // Loaded before the test builds a view, because text heights depend on the fonts.
    void initTestCase() { AppFonts::load({build_paths::appFonts()}); }

    void bankAndHardCases() {
        QFile file(build_paths::source(QStringLiteral("sandbox/data")) + QStringLiteral("/questions.json"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QList<RendererSample> bank = RendererGalleryPage::fromQuestions(json_kit::parse(file.readAll()), QStringLiteral("http://sandbox.test"));
        // The count is fixed, so adding or removing a question in the file means changing this
        // number and looking at the bound on the stems below.
        QCOMPARE(bank.size(), 84);
        FakeImageLoader loader;
        loader.pictureSize = QSize(420, 160);
        // The page gets a bare pointer to the loader. The loader is declared first, so it is
        // destroyed after the page.
        RendererGalleryPage page(bank + RendererGalleryPage::hardCases(), ContentEnv{&loader, nullptr});
        page.resize(1400, 1000);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QTest::qWait(200);
        // Every stem shows words; every sandbox image arrives through the loader.
        for (QWidget* panel : {page.lightPanel(), page.darkPanel()}) {
            const auto stems = panel->findChildren<SmartQuestionContent*>();
            // Checked per panel: 84 questions must give more than 168 content views, that is, more
            // than two per question.
            QVERIFY(stems.size() > 84 * 2);
            for (SmartQuestionContent* stem : stems) {
                // A text that comes to nothing has no height, so the check below would fail on it.
                if (stem->shape() == SmartQuestionContent::Shape::nothing) continue;
                // As the parent layout measures it.
                QVERIFY2(stem->heightForWidth(500) > 0, qPrintable(QStringLiteral("%1: %2").arg(int(stem->shape())).arg(stem->plainText())));
            }
        }
        // Requests may still be coming in after the wait above, so this polls instead of checking
        // once.
        QTRY_VERIFY(loader.requests.size() >= 8);
        for (const auto& request : loader.requests) QVERIFY(request.url.toString().startsWith(QStringLiteral("http://sandbox.test/media/")));
        // The hostile case keeps its words and runs nothing; the local file never loads.
        const QString all = [&] {
            QStringList texts;
            for (RichTextView* v : page.lightPanel()->findChildren<RichTextView*>()) texts << v->plainText();
            return texts.join(QLatin1Char('\n'));
        }();
        // The three checks belong together: the harmless words survive, the script text is gone
        // from what is shown, and a clinical "<50" is not swallowed as a tag.
        QVERIFY(all.contains(QStringLiteral("Safe text")));
        QVERIFY(!all.contains(QStringLiteral("alert(1)")));
        QVERIFY(all.contains(QStringLiteral("Platelets <50")));
        for (SmartImage* image : page.findChildren<SmartImage*>()) QVERIFY(image->source() != SmartImage::Source::file);

        const QString dir = build_paths::built(QStringLiteral("screenshots/smart_content"));
        QDir().mkpath(dir);
        for (QWidget* panel : {page.lightPanel(), page.darkPanel()}) {
            const QString name = panel == page.lightPanel() ? QStringLiteral("light") : QStringLiteral("dark");
            // Slices are at most 1400 high and the last takes the rest: a panel 3000 high gives
            // 1400, 1400 and 200.
            for (int part = 0; part * 1400 < panel->height(); ++part) {
                const QRect area(0, part * 1400, panel->width(), std::min(1400, panel->height() - part * 1400));
                // The slice number is padded to two digits, as in part01, so the files sort in
                // order.
                QVERIFY(testing_support::saveShot(panel->grab(area), dir + QStringLiteral("/renderer_%1_part%2.png").arg(name).arg(part + 1, 2, 10, QLatin1Char('0'))));
            }
        }
    }
};

REGISTER_TEST(RendererGalleryTest);
#include "renderer_gallery_test.moc"
