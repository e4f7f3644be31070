#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include "app/helpers/app_fonts.h"
#include "app/helpers/theme_context.h"
#include "app/modules/dashboard/view/text_scale_settings_sheet.h"
#include "app/services/engagement/app_text_scale_pref.h"
#include "app/services/storage/preferences.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/themed_panel.h"
#include "tests/support/build_paths.h"
#include "tests/support/ring_shots.h"
#include "tests/support/temp_app_dirs.h"
#include "tests/support/test_registry.h"

namespace {

sheet_parts::CtaButton* presetChip(QWidget* sheet, const QString& label) {
    for (auto* chip : sheet->findChildren<sheet_parts::CtaButton*>())
        if (chip->label() == label) return chip;
    return nullptr;
}

// Pixels of `shot` that stand apart from both `a` and `b`.
int apartFromBoth(const QImage& shot, const QImage& a, const QImage& b) {
    int count = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) {
            const QRect one(x, y, 1, 1);
            if (testing_support::mostApart(shot, a, one) > 150 && testing_support::mostApart(shot, b, one) > 150) ++count;
        }
    return count;
}

}  // namespace

// The text size sheet's quick presets: the chosen one is filled in the accent's soft tint inside
// its accent outline; Tab draws the kit's ring on a preset, chosen or not, which neither the
// chosen nor the plain look has, so the focus never passes for the choice; a click's focus
// shows none.
class TextScaleChipsRingTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { AppFonts::load({build_paths::appFonts()}); }

    void theRingOnAPresetIsNoChoice_data() {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<bool>("chosen");
        for (const bool dark : {false, true})
            for (const bool chosen : {false, true})
                QTest::addRow("%s, %s", dark ? "dark" : "light", chosen ? "chosen" : "not chosen") << dark << chosen;
    }
    void theRingOnAPresetIsNoChoice() {
        QFETCH(bool, dark);
        QFETCH(bool, chosen);
        testing_support::TempAppDirs dirs;
        AppTextScalePref pref(&Preferences::instance());
        pref.load();
        ThemedPanel panel(dark, nullptr);
        panel.resize(600, 640);
        auto* column = new QVBoxLayout(&panel);
        auto* field = new QLineEdit(&panel);
        column->addWidget(field);
        auto* sheet = new TextScaleSettingsSheet(&pref, &panel);
        column->addWidget(sheet);
        panel.show();
        panel.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&panel));
        sheet_parts::CtaButton* chip = presetChip(sheet, chosen ? QStringLiteral("100%") : QStringLiteral("115%"));
        QVERIFY(chip);
        const double own = chosen ? 1.0 : 1.15;
        const double other = chosen ? 1.15 : 1.0;

        // The choice's look is a fill of its own: the chosen preset differs from the others
        // across its face, not at its edge alone.
        sheet->apply(own);
        const QImage chosenLook = chip->grab().toImage();
        sheet->apply(other);
        const QImage otherLook = chip->grab().toImage();
        const QRect face = QRect(QPoint(0, 0), chosenLook.size()).adjusted(8, 8, -8, -8);
        QVERIFY2(testing_support::pixelsApart(chosenLook, otherLook, 8, face) > face.width() * face.height() / 2,
                 "the chosen preset is filled apart from the others");

        sheet->apply(chosen ? own : other);
        const testing_support::RingShots shots = testing_support::ringShots(chip, field);
        QVERIFY2(shots.fault.isEmpty(), qPrintable(shots.fault));
        testing_support::saveRingShot(shots.keyed, QStringLiteral("settings"),
                                      QStringLiteral("text_size_ring_%1_%2").arg(dark ? "dark" : "light", chosen ? "chosen" : "plain"));
        const QImage& unchosenLook = chosen ? otherLook : shots.plain;
        const int ring = apartFromBoth(shots.keyed, chosenLook, unchosenLook);
        QVERIFY2(ring > 120, qPrintable(QStringLiteral("%1 pixels show the ring apart from both looks").arg(ring)));
        const int clicked = testing_support::mostApart(shots.clicked, shots.plain);
        QVERIFY2(clicked < 40, qPrintable(QStringLiteral("a click's focus changed the look by %1").arg(clicked)));
    }

    // In a window lower than the sheet at a large text size, the sheet scrolls under its header:
    // a preset chosen by keys scrolls the presets into view while the title, the chosen size
    // and the close button stay whole above them.
    void theHeaderStaysInViewAsThePresetsScroll() {
        testing_support::TempAppDirs dirs;
        AppTextScalePref pref(&Preferences::instance());
        pref.load();
        ThemedPanel panel(false, nullptr);
        theme_context::setTextScale(&panel, 1.75);
        panel.resize(720, 420);
        auto* column = new QVBoxLayout(&panel);
        auto* sheet = new TextScaleSettingsSheet(&pref, &panel);
        column->addWidget(sheet);
        panel.show();
        panel.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&panel));
        sheet_parts::CtaButton* chip = presetChip(sheet, QStringLiteral("200%"));
        QVERIFY(chip);
        chip->setFocus(Qt::TabFocusReason);
        QTest::keyClick(chip, Qt::Key_Space);
        QTest::qWait(50);
        QCOMPARE(sheet->pending(), 2.0);
        QVERIFY2(chip->visibleRegion().boundingRect() == chip->rect(), "the chosen preset is out of view");
        KitText* title = nullptr;
        for (KitText* t : sheet->findChildren<KitText*>())
            if (t->text() == QStringLiteral("Text size")) title = t;
        QVERIFY(title);
        for (QWidget* part : {static_cast<QWidget*>(title), static_cast<QWidget*>(sheet->findChild<KitText*>(QStringLiteral("textScalePill")))})
            QVERIFY2(part->visibleRegion().boundingRect() == part->rect(),
                     qPrintable(QStringLiteral("%1 shows %2 of %3 px").arg(part->objectName()).arg(part->visibleRegion().boundingRect().height()).arg(part->height())));
        pref.set(1.0);
    }
};

REGISTER_TEST(TextScaleChipsRingTest);
#include "text_scale_chips_ring_test.moc"
