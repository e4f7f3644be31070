#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QTest>
#include <QVBoxLayout>

#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/theme_context.h"
#include "app/modules/dashboard/view/text_scale_settings_sheet.h"
#include "app/modules/whats_new/view/whats_new_intro_screen.h"
#include "app/services/engagement/app_text_scale_pref.h"
#include "app/services/settings/exam_font_scale.h"
#include "app/services/storage/preferences.h"
#include "app/shell/navigator.h"
#include "app/widgets/attempt/exam_font_scale_views.h"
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
    // highest at the right and the chosen one under the slider's handle, each whole and none
    // over another, and the chosen one follows every change of the size (100 % at a third of
    // the 50–200 % track, not in its middle).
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
            // Where the value lies along the track; the handle's own width and a label kept
            // inside the row at either end allow half the label's width aside.
            const double at = double(slider->value() - slider->minimum()) / (slider->maximum() - slider->minimum());
            const int under = sliderRect.left() + int(at * sliderRect.width());
            QVERIFY2(std::abs(inWindow(label).center().x() - under) <= label->width() / 2 + 4,
                     qPrintable(QStringLiteral("%1 stands at %2, its value at %3").arg(text).arg(inWindow(label).center().x()).arg(under)));
            const QList<KitText*> shown = visibleTexts(label->parentWidget());
            for (KitText* other : shown)
                if (other != label) QVERIFY2(!inWindow(other).intersects(inWindow(label)), qPrintable(text + QStringLiteral(" lies over ") + other->text()));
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

    // The text size sheet opened over a small window at 130 %: the preview's box holds every
    // line of its text whole (the sheet scrolls rather than squeezing it), at the top and after
    // scrolling to the reset button.
    void textSizePreviewHoldsItsText_data() { pages_data(); }
    void textSizePreviewHoldsItsText() {
        QFETCH(bool, dark);
        ScreensWorld world;
        ScreenHost host(dark);
        theme_context::setTextScale(&host, kTextScale);
        host.resize(640, 360);
        host.showPage(new QWidget);
        startTask(QStringLiteral("text size sheet"), TextScaleSettingsSheet::show(host.navigator()));
        settle();
        auto* sheet = host.findChild<TextScaleSettingsSheet*>();
        QVERIFY(sheet && sheet->isVisible());
        sheet->apply(kTextScale);
        settle();
        QVERIFY(saveShot(&host, QStringLiteral("look_scale2_text_size_sheet_") + shade(dark)));
        auto* preview = sheet->findChild<QWidget*>(QStringLiteral("textScalePreview"));
        QVERIFY(preview);
        const QList<KitText*> lines = preview->findChildren<KitText*>();
        QCOMPARE(lines.size(), 3);
        for (KitText* t : lines) {
            QVERIFY2(t->height() >= t->heightForWidth(t->width()),
                     qPrintable(QStringLiteral("%1: %2 of %3 pixels high").arg(t->text()).arg(t->height()).arg(t->heightForWidth(t->width()))));
            QVERIFY2(preview->rect().contains(t->geometry()), qPrintable(t->text() + QStringLiteral(" runs out of its box")));
        }
        // Below the preview the sheet goes on to its reset button, reached by scrolling.
        auto* reset = sheet->findChild<QWidget*>(QStringLiteral("textScaleReset"));
        QVERIFY(reset);
        reset->setFocus(Qt::TabFocusReason);
        settle(100);
        QVERIFY2(!reset->visibleRegion().isEmpty(), "the reset button cannot be brought into view");
    }

    // The preview promises only what the app-wide size does: a timed exam's page keeps its own
    // text size (the exam's control), whatever the app-wide size, so the preview names the
    // practice questions as following it and says the exams keep their own.
    void textSizePromiseMatchesTheExams() {
        ScreensWorld world;
        AppTextScalePref pref(&Preferences::instance());
        ScreenHost host(false);
        theme_context::setTextScale(&host, 1.75);
        host.resize(640, 360);
        auto* page = new QWidget;
        auto* column = new QVBoxLayout(page);
        auto* sheet = new TextScaleSettingsSheet(&pref);
        column->addWidget(sheet);
        ExamFontScale examScale(Preferences::instance());
        auto* stem = new KitText(QStringLiteral("A 54-year-old man presents with chest pain."), &AppTokens::body);
        column->addWidget(new FontScaledTextArea(stem, &examScale));
        host.showPage(page);
        settle();
        QCOMPARE(theme_context::textScale(stem), examScale.scale());
        auto* preview = sheet->findChild<QWidget*>(QStringLiteral("textScalePreview"));
        QVERIFY(preview);
        QString promise;
        for (KitText* t : preview->findChildren<KitText*>()) promise += t->text() + QLatin1Char(' ');
        QVERIFY2(!promise.contains(QLatin1String("Question stems")), qPrintable(promise));
        QVERIFY2(promise.contains(QLatin1String("Practice questions")) && promise.contains(QLatin1String("timed exams keep their own text size")),
                 qPrintable(promise));
    }

    // The slider's track follows the theme: its unfilled part is the strong border colour of the
    // sheet's theme (no near-white bar on a dark sheet), its filled part the accent.
    void textSizeTrackFollowsTheTheme_data() { pages_data(); }
    void textSizeTrackFollowsTheTheme() {
        QFETCH(bool, dark);
        ScreensWorld world;
        ScreenHost host(dark);
        host.resize(640, 480);
        host.showPage(new QWidget);
        startTask(QStringLiteral("text size sheet"), TextScaleSettingsSheet::show(host.navigator()));
        settle();
        auto* sheet = host.findChild<TextScaleSettingsSheet*>();
        QVERIFY(sheet && sheet->isVisible());
        auto* slider = sheet->findChild<QSlider*>(QStringLiteral("textScaleSlider"));
        QVERIFY(slider);
        const QImage shot = slider->grab().toImage();
        const double dpr = shot.devicePixelRatio();
        const int mid = int(slider->height() / 2 * dpr);
        const auto colourAt = [&](double along) { return QColor(shot.pixel(int(slider->width() * along * dpr), mid)); };
        const auto near = [](QColor a, QColor b) {
            return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) <= 24;
        };
        const QColor unfilled = colourAt(0.85), filled = colourAt(0.12);
        QVERIFY2(near(unfilled, AppTokens::borderStrong(slider)),
                 qPrintable(QStringLiteral("the unfilled track is %1, the theme's %2").arg(unfilled.name(), AppTokens::borderStrong(slider).name())));
        QVERIFY2(near(filled, AppTokens::accent(slider)),
                 qPrintable(QStringLiteral("the filled track is %1, the accent %2").arg(filled.name(), AppTokens::accent(slider).name())));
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
