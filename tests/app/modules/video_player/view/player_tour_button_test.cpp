/*
 * Checks the player's tour first as data, then as a live walk. The data half reads the static step
 * list and compares titles and description lines. The live half puts plain widgets with the
 * controls' object names in a window, starts the tour from the help button, and steps the window's
 * TourHost until it stops, collecting each key.
 */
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
    // The ten steps in tour order with the titles the bubbles show; the AI tool bar's text lists
    // the seven tools between two empty lines.
    void stepsInTourOrder() {
        QStringList titles;
        for (const auto& step : PlayerTourButton::tour().steps()) titles << step.title;
        QCOMPARE(titles, (QStringList{"Switch view mode", "Need a refresher?", "Save for later", "Mark this moment", "Fullscreen landscape",
                                      "Settings — speed / audio-only / PIP", "Info — AI summary + key moments", "Chapters",
                                      "Playback speed", "AI features for this lecture"}));
        const QStringList ai = PlayerTourButton::tour().steps().last().description.split(QLatin1Char('\n'));
        // One opening line, an empty one, seven tools, an empty one and a closing line: 1 + 1 + 7
        // + 1 + 1 = 11, so index 5 below is the fourth tool.
        QCOMPARE(ai.size(), 11);
        QCOMPARE(ai.value(1), QString());
        QCOMPARE(ai.value(9), QString());
        QCOMPARE(ai.value(5), QStringLiteral("💡 AI — \"Didn't get that?\" plain-English explainer on the last 30s of audio"));
        const QStringList settings = PlayerTourButton::tour().steps().value(5).description.split(QLatin1Char('\n'));
        QCOMPARE(settings.first(), QStringLiteral("⚙ opens the full settings sheet:"));
        QCOMPARE(settings.size(), 7);
    }
    void walksTheControlsOnScreen() {
        testing_support::awaitTask(WalkthroughService::instance().markTutorialDismissed(QStringLiteral("video_player")));
        QWidget window;
        auto* row = new QHBoxLayout(&window);
        // Laid out in a different order from the tour: settings stands before the star here, yet
        // the star comes first in the expected walk.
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
        // Steps whose control is not on screen are passed over, so the window must be exposed
        // before the tour starts.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(help->runTour());
        TourHost* host = TourHost::of(&window);
        QTRY_VERIFY(host->running());
        QStringList walked{host->currentKey()};
        // The cap equals the tour's ten steps and ends the loop even if the host never stops
        // running.
        while (host->running() && walked.size() < 10) {
            host->next();
            // Advancing past the last step ends the tour, so the key is read only while it still
            // runs.
            if (host->running()) walked << host->currentKey();
        }
        QCOMPARE(walked, (QStringList{"video_player.help", "video_player.star", "video_player.settings", "video_player.speed"}));
        auto seen = WalkthroughService::instance().shouldShow(QStringLiteral("video_player"));
        QVERIFY(!testing_support::awaitTask(std::move(seen)));
    }
};

REGISTER_TEST(PlayerTourButtonTest);
#include "player_tour_button_test.moc"
