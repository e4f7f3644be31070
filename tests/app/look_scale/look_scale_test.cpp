#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QTest>

#include "app/core/task_starter.h"
#include "app/helpers/theme_context.h"
#include "app/modules/dashboard/view/text_scale_settings_sheet.h"
#include "app/modules/whats_new/view/whats_new_intro_screen.h"
#include "app/services/engagement/app_text_scale_pref.h"
#include "app/services/storage/preferences.h"
#include "app/shell/navigator.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/mcq_question_pallet.h"
#include "tests/app/kit_screens/kit_screens_fixture.h"
#include "tests/support/test_registry.h"

using namespace kit_screens_testing;

namespace {

constexpr double kTextScale = 1.3;

QString shade(bool dark) { return dark ? QStringLiteral("dark") : QStringLiteral("light"); }

QRect inWindow(const QWidget* w) { return QRect(w->mapTo(w->window(), QPoint()), w->size()); }

// The texts of `root` the student can see, with where they are in the window.
QList<KitText*> visibleTexts(const QWidget* root) {
    QList<KitText*> out;
    for (KitText* t : root->findChildren<KitText*>())
        if (t->isVisible() && !t->text().isEmpty() && !t->visibleRegion().isEmpty()) out << t;
    return out;
}

}  // namespace

// Runs with Qt's scale factor at 2 (ctest sets it): every logical pixel is two on the screen,
// as at 192 dpi; the window is the 1280 × 720 screen's 640 × 360 logical pixels. The text is at
// 130 % on top. Screenshots under build/screenshots/ at both.
class LookScaleTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        loadFonts();
        QCOMPARE(qApp->devicePixelRatio(), 2.0);
    }

    void pages_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }

    // What's new: the page dots sit under the page's text, not over it, and the page scrolls
    // to what does not fit above them.
    void whatsNewDotsClearOfTheText_data() { pages_data(); }
    void whatsNewDotsClearOfTheText() {
        QFETCH(bool, dark);
        ScreensWorld world;
        ScreenHost host(dark);
        theme_context::setTextScale(&host, kTextScale);
        host.resize(640, 360);
        auto* intro = new WhatsNewIntroScreen;
        host.showPage(intro);
        settle();
        QWidget* dots = intro->findChild<QWidget*>(QStringLiteral("pageDots"));
        QVERIFY(dots && dots->isVisible());
        const QRect dotsBox = inWindow(dots);
        for (KitText* t : visibleTexts(intro)) {
            const QRect shown = t->visibleRegion().boundingRect().translated(inWindow(t).topLeft());
            QVERIFY2(!shown.intersects(dotsBox), qPrintable(t->text()));
        }
        QVERIFY(saveShot(&host, QStringLiteral("look_scale2_whats_new_") + shade(dark)));
    }

    // The text size sheet at 130 %: under the slider the lowest size sits at the left, the
    // highest at the right and the chosen one in the middle, each whole, and the middle one
    // follows every change of the size.
    void textSizeLabelsFollowTheChoice_data() { pages_data(); }
    void textSizeLabelsFollowTheChoice() {
        QFETCH(bool, dark);
        ScreensWorld world;
        AppTextScalePref pref(&Preferences::instance());
        pref.set(kTextScale);
        ScreenHost host(dark);
        theme_context::setTextScale(&host, kTextScale);
        host.resize(640, 360);
        auto* sheet = new TextScaleSettingsSheet(&pref);
        auto* scroll = new QScrollArea;
        scroll->setWidgetResizable(true);
        scroll->setWidget(sheet);
        host.showPage(scroll);
        settle();
        auto* slider = sheet->findChild<QSlider*>(QStringLiteral("textScaleSlider"));
        auto* label = sheet->findChild<KitText*>(QStringLiteral("textScaleMiddleLabel"));
        QVERIFY(slider && label);
        const auto middleReads = [&](const QString& text) {
            QCOMPARE(label->text(), text);
            QVERIFY(label->isVisible());
            QVERIFY2(label->width() >= label->sizeHint().width(), qPrintable(text + QStringLiteral(" is cut")));
            const QRect sliderRect = inWindow(slider);
            // The end labels differ by a digit, so the middle one may sit a few pixels aside.
            QVERIFY2(std::abs(inWindow(label).center().x() - sliderRect.center().x()) <= 8, qPrintable(text + QStringLiteral(" is off the middle")));
        };
        middleReads(QStringLiteral("130%"));
        scroll->ensureWidgetVisible(slider);
        settle(100);
        QVERIFY(saveShot(&host, QStringLiteral("look_scale2_text_size_130_") + shade(dark)));
        for (const auto& [value, text] : {std::pair{2.0, "200%"}, std::pair{0.5, "50%"}, std::pair{1.0, "100%"}}) {
            sheet->apply(value);
            settle(50);
            middleReads(QString::fromLatin1(text));
        }
    }

    // The question palette sheet over a small window: its legend is there below the cells,
    // every caption whole.
    void paletteSheetShowsItsLegend_data() { pages_data(); }
    void paletteSheetShowsItsLegend() {
        QFETCH(bool, dark);
        ScreensWorld world;
        ScreenHost host(dark);
        theme_context::setTextScale(&host, kTextScale);
        host.resize(640, 360);
        host.showPage(new QWidget);
        QList<PalletSection> sections(1);
        const QList<PalletStatus> cycle{PalletStatus::answered, PalletStatus::markedForReview, PalletStatus::answeredFlagged,
                                        PalletStatus::guess, PalletStatus::skipped, PalletStatus::unseen};
        for (int i = 0; i < 24; ++i) sections[0].items << PalletItem{QString::number(i + 1), cycle[i % cycle.size()]};
        startTask(QStringLiteral("test palette"), McqQuestionPallet::show(host.navigator(), 2, {}, sections));
        settle();
        auto* sheet = host.findChild<McqQuestionPallet*>();
        QVERIFY(sheet && sheet->isVisible());
        QVERIFY(saveShot(&host, QStringLiteral("look_scale2_palette_sheet_") + shade(dark)));
        auto* scroll = sheet->findChild<QScrollArea*>();
        QVERIFY(scroll);
        scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
        settle(100);
        int shown = 0;
        for (KitText* t : visibleTexts(sheet))
            if (sheet->legendCaptions().contains(t->text())) {
                ++shown;
                QVERIFY2(t->width() >= t->sizeHint().width(), qPrintable(t->text()));
            }
        QCOMPARE(shown, sheet->legendCaptions().size());
        QVERIFY(saveShot(&host, QStringLiteral("look_scale2_palette_legend_") + shade(dark)));
    }
};

REGISTER_TEST(LookScaleTest);
#include "look_scale_test.moc"
