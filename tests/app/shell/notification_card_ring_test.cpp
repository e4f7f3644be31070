#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include "app/helpers/app_fonts.h"
#include "app/helpers/app_tokens.h"
#include "app/shell/in_app_notification_overlay.h"
#include "app/widgets/themed_panel.h"
#include "tests/support/build_paths.h"
#include "tests/support/ring_shots.h"
#include "tests/support/test_registry.h"

// The floating notification card shows the kit's one ring when Tab reaches it, inside its
// panel and clear of the type's stripe down the left edge; the focus given without a key (the
// card takes none from a click, but a program may hand it over) shows none.
class NotificationCardRingTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { AppFonts::load({build_paths::appFonts()}); }

    void theKitsRingShowsByTab_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void theKitsRingShowsByTab() {
        QFETCH(bool, dark);
        ThemedPanel window(dark, nullptr);
        window.resize(800, 600);
        auto* column = new QVBoxLayout(&window);
        auto* field = new QLineEdit(&window);
        column->addWidget(field);
        column->addStretch(1);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        InAppNotificationOverlay overlay{{[] { return false; }, [&window] { return &window; }, [](const QUrl&) {}}};
        overlay.show({QStringLiteral("Streak kept"), QStringLiteral("Seven days in a row"), QStringLiteral("streak"), {}, {}, {}, {}}, &window);
        InAppNotificationCard* card = overlay.current();
        QVERIFY(card);
        QTest::qWait(500);  // the entrance has settled
        const testing_support::RingShots shots = testing_support::ringShots(card, field);
        QVERIFY2(shots.fault.isEmpty(), qPrintable(shots.fault));
        testing_support::saveRingShot(shots.keyed, QStringLiteral("shell"), QStringLiteral("notification_card_ring_%1").arg(dark ? "dark" : "light"));
        // The ring runs 7 pixels inside the panel, its accent line from 6 to 8.
        const testing_support::RingPlace place{card->panelRect().toAlignedRect(), 0, 6, 8};
        const QString fault = testing_support::kitRingFault(shots, place, AppTokens::surface(card));
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }
};

REGISTER_TEST(NotificationCardRingTest);
#include "notification_card_ring_test.moc"
