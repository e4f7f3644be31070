#include <QHBoxLayout>
#include <QTest>

#include "app/modules/video_player/view/player_tour_button.h"
#include "app/services/engagement/walkthrough_service.h"
#include "app/widgets/tour_host.h"
#include "tests/support/await_task.h"
#include "tests/support/test_registry.h"

// The help button walks the player's controls in tour order, passing over those not on screen,
// and records the tour as seen.
class PlayerTourButtonTest : public QObject {
    Q_OBJECT
private slots:
    void walksTheControlsOnScreen() {
        testing_support::awaitTask(WalkthroughService::instance().markTutorialDismissed(QStringLiteral("video_player")));
        QWidget window;
        auto* row = new QHBoxLayout(&window);
        for (const char* name : {"settingsButton", "markMomentButton", "speedButton"}) {
            auto* control = new QWidget(&window);
            control->setObjectName(QString::fromLatin1(name));
            control->setMinimumSize(60, 30);
            row->addWidget(control);
        }
        auto* help = new PlayerTourButton(&window, &window);
        row->addWidget(help);
        window.resize(640, 200);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(help->runTour());
        TourHost* host = TourHost::of(&window);
        QTRY_VERIFY(host->running());
        QStringList walked{host->currentKey()};
        while (host->running() && walked.size() < 10) {
            host->next();
            if (host->running()) walked << host->currentKey();
        }
        QCOMPARE(walked, (QStringList{"video_player.help", "video_player.star", "video_player.settings", "video_player.speed"}));
        auto seen = WalkthroughService::instance().shouldShow(QStringLiteral("video_player"));
        QVERIFY(!testing_support::awaitTask(std::move(seen)));
    }
};

REGISTER_TEST(PlayerTourButtonTest);
#include "player_tour_button_test.moc"
