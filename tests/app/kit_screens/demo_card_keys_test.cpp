/*
 * Drives a sample card by keyboard in a real, active window and checks both how focus looks and
 * what the keys do. Every test row builds its own CardWindow, so no focus or reveal state passes
 * from one row to the next. Each test first waits for the window to become active, since keyboard
 * focus depends on it, and then starts from the field and works on the control that reveal()
 * finds. One test compares pictures of that control, the other reads the card's state after each
 * key.
 */
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/modules/demo/view/demo_landing_screen.h"
#include "app/widgets/tappable.h"
#include "app/widgets/themed_panel.h"
#include "tests/app/kit_screens/kit_screens_fixture.h"
#include "tests/support/ring_shots.h"
#include "tests/support/test_registry.h"

namespace {

QVariantMap sampleMcq() {
    return QVariantMap{{QStringLiteral("mcq_display_id"), QStringLiteral("MCQ-12")},
                       {QStringLiteral("topic_name"), QStringLiteral("Cardiology")},
                       {QStringLiteral("question_text"), QStringLiteral("Which murmur has an opening snap?")},
                       {QStringLiteral("options"), QVariantList{QVariantMap{{"text", "Mitral stenosis"}}, QVariantMap{{"text", "Aortic stenosis"}}}},
                       {QStringLiteral("correct_option_index"), 0},
                       {QStringLiteral("explanation"), QStringLiteral("The snap follows S2.")}};
}

// A sample card under a field Tab starts from, in a panel of the given brightness, on show.
struct CardWindow {
    explicit CardWindow(bool dark) : panel(dark, nullptr) {
        panel.resize(480, 520);
        auto* column = new QVBoxLayout(&panel);
        // Created before the card because Qt's default tab order follows creation order: with the
        // two swapped, Tab from the field would no longer lead on to the card.
        field = new QLineEdit(&panel);
        column->addWidget(field);
        card = new DemoMcqCard(sampleMcq(), &panel);
        column->addWidget(card);
        column->addStretch(1);
        // Activation is only requested here and the window system may grant it later, which is why
        // the tests call qWaitForWindowActive before they touch focus.
        panel.show();
        panel.activateWindow();
    }
    // The card's one control: the reveal line.
    Tappable* reveal() const { return card->findChild<Tappable*>(); }

    // Parent of field and card, so it deletes both when the struct goes; the two pointers below
    // must not be deleted by hand.
    ThemedPanel panel;
    QLineEdit* field = nullptr;
    DemoMcqCard* card = nullptr;
};

}  // namespace

// The sample card's reveal line on the demo landing: Tab reaches it and draws the kit's one ring
// inside its edge (a click's focus none), and Enter, Return or Space reveal and hide the answer
// as a click does.
class DemoCardKeysTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { kit_screens_testing::loadFonts(); }

    void revealLineShowsTheKitsRing_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void revealLineShowsTheKitsRing() {
        QFETCH(bool, dark);
        CardWindow window(dark);
        QVERIFY(QTest::qWaitForWindowActive(&window.panel));
        Tappable* reveal = window.reveal();
        QVERIFY(reveal);
        const testing_support::RingShots shots = testing_support::ringShots(reveal, window.field);
        QVERIFY2(shots.fault.isEmpty(), qPrintable(shots.fault));
        // Saved before the ring is judged, so a failing row still leaves its picture to look at.
        testing_support::saveRingShot(shots.keyed, QStringLiteral("demo"), QStringLiteral("reveal_ring_%1").arg(dark ? "dark" : "light"));
        const QString fault = testing_support::kitRingFault(shots, {reveal->rect()}, AppTokens::surface(reveal));
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }

    void pressKeysRevealAndHide_data() {
        QTest::addColumn<int>("key");
        // Qt gives the keypad's Enter and the main Return separate codes, so each has its own row.
        QTest::newRow("Enter") << int(Qt::Key_Enter);
        QTest::newRow("Return") << int(Qt::Key_Return);
        QTest::newRow("Space") << int(Qt::Key_Space);
    }
    void pressKeysRevealAndHide() {
        QFETCH(int, key);
        CardWindow window(false);
        QVERIFY(QTest::qWaitForWindowActive(&window.panel));
        window.field->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(window.field, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), window.reveal());
        // reveal() searches the card afresh at each step, so the test does not depend on the card
        // keeping the same control after a press.
        QTest::keyClick(window.reveal(), Qt::Key(key));
        QVERIFY(window.card->revealed());
        QVERIFY(window.card->explanationShown());
        QCOMPARE(window.reveal()->accessibleName(), QStringLiteral("Hide answer"));
        QTest::keyClick(window.reveal(), Qt::Key(key));
        QVERIFY(!window.card->revealed());
        QCOMPARE(window.reveal()->accessibleName(), QStringLiteral("Reveal answer"));
    }
};

REGISTER_TEST(DemoCardKeysTest);
#include "demo_card_keys_test.moc"
