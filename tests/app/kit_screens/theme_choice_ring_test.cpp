#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include "app/helpers/theme_manager.h"
#include "app/modules/onboarding/view/theme_picker_sheet.h"
#include "app/widgets/themed_panel.h"
#include "tests/app/kit_screens/kit_screens_fixture.h"
#include "tests/support/ring_shots.h"
#include "tests/support/test_registry.h"

using namespace kit_screens_testing;

namespace {

// Pixels of `shot` that stand apart from both `a` and `b`.
int apartFromBothLooks(const QImage& shot, const QImage& a, const QImage& b) {
    int count = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) {
            const QRect one(x, y, 1, 1);
            if (testing_support::mostApart(shot, a, one) > 150 && testing_support::mostApart(shot, b, one) > 150) ++count;
        }
    return count;
}

// `option` as it is drawn now, once its change of look has run.
QImage lookOf(ThemeOption* option) {
    settle(300);
    return option->grab().toImage();
}

}  // namespace

// The theme sheet's options: the chosen one is tinted across its face inside its outline; Tab
// draws the kit's ring round an option, chosen or not, outside the card's own edge, which
// neither the chosen nor the plain look has, so the keys' place never passes for the choice.
class ThemeChoiceRingTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { loadFonts(); }

    void theRingOnAnOptionIsNoChoice_data() {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<bool>("chosen");
        for (const bool dark : {false, true})
            for (const bool chosen : {false, true})
                QTest::addRow("%s, %s", dark ? "dark" : "light", chosen ? "chosen" : "not chosen") << dark << chosen;
    }
    void theRingOnAnOptionIsNoChoice() {
        QFETCH(bool, dark);
        QFETCH(bool, chosen);
        ScreensWorld world;
        ThemeManager::resetForTests();
        ThemedPanel panel(dark, nullptr);
        panel.resize(640, 720);
        auto* column = new QVBoxLayout(&panel);
        auto* field = new QLineEdit(&panel);
        column->addWidget(field);
        auto* sheet = new ThemePickerSheetState(&panel);
        column->addWidget(sheet);
        panel.show();
        panel.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&panel));
        ThemeOption* option = sheet->option(ThemeMode::light);

        // The choice is a face of its own: the chosen option differs from the others across
        // its face (clear of its icon tile, texts and check), not at its edge alone.
        sheet->select(ThemeMode::light);
        const QImage chosenLook = lookOf(option);
        sheet->select(ThemeMode::dark);
        const QImage otherLook = lookOf(option);
        const QRect face(option->width() / 2, 4, option->width() / 4, 6);
        const int faceApart = testing_support::mostApart(chosenLook, otherLook, face);
        QVERIFY2(faceApart > 40, qPrintable(QStringLiteral("the chosen face differs by %1").arg(faceApart)));

        sheet->select(chosen ? ThemeMode::light : ThemeMode::dark);
        settle(300);
        const testing_support::RingShots shots = testing_support::ringShots(option, field);
        QVERIFY2(shots.fault.isEmpty(), qPrintable(shots.fault));
        testing_support::saveRingShot(shots.keyed, QStringLiteral("onboarding"),
                                      QStringLiteral("theme_choice_ring_%1_%2").arg(dark ? "dark" : "light", chosen ? "chosen" : "plain"));
        const int ring = apartFromBothLooks(shots.keyed, chosenLook, otherLook);
        QVERIFY2(ring > 120, qPrintable(QStringLiteral("%1 pixels show the ring apart from both looks").arg(ring)));
        // The ring runs round the card, outside its edge: the card itself, its outline
        // included, looks as it does without the keys, so no second outline appears on it.
        // (The card's rect less its rounded corners, which the ring's own corners pass.)
        const QRect card = option->rect().adjusted(5, 5, -5, -5);
        const int corner = 14;
        const int onCard = std::max(testing_support::mostApart(shots.keyed, shots.plain, card.adjusted(corner, 0, -corner, 0)),
                                    testing_support::mostApart(shots.keyed, shots.plain, card.adjusted(0, corner, 0, -corner)));
        QVERIFY2(onCard < 40, qPrintable(QStringLiteral("the ring changed the card itself by %1").arg(onCard)));
        const int clicked = testing_support::mostApart(shots.clicked, shots.plain);
        QVERIFY2(clicked < 40, qPrintable(QStringLiteral("a click's focus changed the look by %1").arg(clicked)));
    }
};

REGISTER_TEST(ThemeChoiceRingTest);
#include "theme_choice_ring_test.moc"
