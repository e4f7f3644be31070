/*
 * Opens the player's settings sheet over a real VideoPlayerStore with a fake player, reads its
 * rows by accessible name and presses them with the mouse. The effects are then checked in the
 * store, the player, the recorded saves or the window-manager calls. SettingsWorld wires these
 * together and offers choose(), which opens the sheet, presses one row and waits for the sheet to
 * go. A sheet opened just for reading therefore has to be dismissed before choose() is called.
 * Screenshots are saved along the way in light and dark.
 */
#include <QImage>
#include <QScrollArea>
#include <QTest>
#include <QVBoxLayout>

#include <QDir>

#include "app/helpers/app_fonts.h"
#include "app/helpers/app_style_sheet.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/theme_context.h"
#include "app/modules/video_player/store/video_player_store.h"
#include "app/modules/video_catalogue/video_catalogue.h"
#include "app/modules/video_player/view/player_settings_sheet.h"
#include "app/shell/overlays.h"
#include "app/widgets/sheet_parts.h"
#include "engine/channel_names.h"
#include "engine/messenger.h"
#include "engine/method_channel.h"
#include "tests/app/modules/video_player/store/fake_video_player.h"
#include "tests/support/build_paths.h"
#include "tests/support/fake_channels.h"
#include "tests/support/test_registry.h"
#include "tests/support/save_shot.h"

namespace {

// A playing lecture with the settings controls, a window-manager channel that records its
// calls, and every save the store makes.
struct SettingsWorld {
    explicit SettingsWorld(bool dark = false) {
        static bool fontsLoaded = false;
        // Runs once per process. The comma drops what load() returns and stores true, so later
        // worlds skip the loading whatever its outcome.
        if (!fontsLoaded) fontsLoaded = (AppFonts::load({build_paths::appFonts()}), true);
        // Set before the style sheet and the scaffold colour are asked for, as both are worked out
        // from this window.
        theme_context::setDark(&window, dark);
        window.setStyleSheet(AppStyleSheet::build(&window));
        QPalette palette = window.palette();
        palette.setColor(QPalette::Window, AppTokens::scaffold(&window));
        window.setPalette(palette);
        window.setAutoFillBackground(true);
        // The messenger is current and has its handler before the store and controls exist, so no
        // window call of theirs can come too early to be recorded.
        messenger.makeCurrent();
        testing_support::setFakeHandler(messenger, QString::fromLatin1(engine::channels::kWindowManager),
                                        [this](const engine::MethodCall& call) -> QVariant {
                                            // Keeps just the flag, in call order: true for
                                            // entering full screen, false for leaving. A call
                                            // without "isFullScreen" would also count as false.
                                            windowCalls.append(call.arguments.toMap().value(QStringLiteral("isFullScreen")).toBool());
                                            return {};
                                        });
        VideoPlayerStore::Services services;
        services.saveProgress = [this](QString, qint64, bool done, qint64) -> QCoro::Task<void> {
            // Records the completion flag alone; position and id are ignored, so the tests look at
            // the last entry rather than at the number of saves.
            completions.append(done);
            co_return;
        };
        store = new VideoPlayerStore(VideoPlayerInputs::from({{"videoPlayUrl", "https://media.example/lec.mp4"}, {"titleId", "t1"}}),
                                     &player, services, &window);
        auto* layout = new QVBoxLayout(&window);
        picture = new QWidget(&window);
        picture->setMinimumSize(480, 270);
        layout->addWidget(picture);
        controls = new PlayerSettingsControls([this] { return store; }, picture, &window);
        layout->addWidget(controls);
        window.resize(640, 480);
        window.show();
        store->open();
        QCoreApplication::processEvents();
    }
    // The open sheet (a closed one may linger until its deferred delete).
    bool shot(const QString& name) {
        const QString dir = build_paths::built(QStringLiteral("screenshots/video_player"));
        QDir().mkpath(dir);
        // Lets the event loop run for a moment, so that pending layout and painting are done
        // before the picture is taken.
        QTest::qWait(150);
        return testing_support::saveShot(window.grab(), dir + QLatin1Char('/') + name + QStringLiteral(".png"));
    }
    // Gives null when no sheet is visible. rows() and subtitles() use the result unchecked, so
    // they need an open sheet.
    PlayerSettingsSheet* sheet() const {
        PlayerSettingsSheet* open = nullptr;
        for (auto* s : window.findChildren<PlayerSettingsSheet*>())
            if (s->isVisible()) open = s;
        return open;
    }
    // Speed buttons come first and tap rows after them, each group in the order findChildren meets
    // them; the expected lists rely on this grouping.
    QStringList rows() const {
        QStringList labels;
        for (auto* b : sheet()->findChildren<sheet_parts::CtaButton*>()) labels << b->accessibleName();
        for (auto* r : sheet()->findChildren<VideoTapRow*>()) labels << r->accessibleName();
        return labels;
    }
    // Each row's title → the muted line under it.
    QStringList subtitles() const {
        QStringList out;
        for (auto* r : sheet()->findChildren<VideoTapRow*>()) out << r->accessibleName() + " | " + r->accessibleDescription();
        return out;
    }
    // The label must match the row's present state: "Smart Speed: MANUAL" is found only while it
    // is off. The answer is false if the sheet does not appear, no row has that name, or the sheet
    // fails to close in time. With no matching row the sheet stays open.
    bool choose(const QString& label) {
        controls->openSettings();
        if (!QTest::qWaitFor([&] { return sheet() != nullptr; })) return false;
        // Buttons and tap rows are gathered under their common base so that one loop can press
        // either. The loop returns straight after its click, because the closing sheet may delete
        // the widgets in this list.
        QList<QAbstractButton*> presses;
        for (auto* b : sheet()->findChildren<sheet_parts::CtaButton*>()) presses << b;
        for (auto* r : sheet()->findChildren<VideoTapRow*>()) presses << r;
        for (auto* b : presses)
            if (b->accessibleName() == label) {
                QTest::mouseClick(b, Qt::LeftButton);
                // Both must hold: the overlay no longer counts as open, and no sheet widget is
                // still visible.
                const bool closed = QTest::qWaitFor([&] { return Overlays::openCount(&window) == 0 && !sheet(); });
                QTest::qWait(30);  // the sheet's answer reaches the controls on a later turn
                return closed;
            }
        return false;
    }

    engine::Messenger messenger;
    QWidget window;
    FakeVideoPlayer player;
    VideoPlayerStore* store = nullptr;
    QWidget* picture = nullptr;
    PlayerSettingsControls* controls = nullptr;
    QList<bool> windowCalls;
    QList<bool> completions;
};

}  // namespace

// The settings sheet's rows follow the state it opened with, and each choice takes effect.
class PlayerSettingsSheetTest : public QObject {
    Q_OBJECT
private slots:
    void rowsAndChoices() {
        SettingsWorld w;
        QTRY_VERIFY(w.store->ready());
        controlsOpen(w);
        QCOMPARE(w.rows(), (QStringList{"Speed 0.5x", "Speed 0.75x", "Speed 1.0x", "Speed 1.25x", "Speed 1.5x", "Speed 2.0x",
                                        "Smart Speed: MANUAL", "Audio-only mode", "Fullscreen window", "Mark as complete"}));
        QCOMPARE(w.subtitles(), (QStringList{"Smart Speed: MANUAL | A banner asks before changing speed",
                                             "Audio-only mode | Hide the video, keep the audio for low-data commute.",
                                             "Fullscreen window | Maximise the OS window for cinematic view",
                                             "Mark as complete | Tag this lecture as done even if you skipped to the end"}));
        // Its grab handle at the top, above the rows that scroll.
        auto* handle = w.sheet()->findChild<sheet_parts::GrabHandle*>();
        QVERIFY(handle);
        // Were the handle inside the scroll area, it would move away with the rows.
        QVERIFY(!w.sheet()->findChild<QScrollArea*>()->isAncestorOf(handle));
        // Each row's icon stands on a circle tinted with the row's colour: the sheet shows in the
        // corner of its square, the tint along its edge's middle.
        auto* badge = w.sheet()->findChild<QWidget*>(QStringLiteral("smartSpeedRowBadge"));
        QVERIFY(badge);
        QTRY_VERIFY(badge->isVisible());
        const QImage tile = badge->grab().toImage();
        // The grabbed image is in device pixels. On a screen with a ratio of 2 it is twice as wide
        // as the badge, so the point (4, 4) is read at pixel (8, 8).
        const double scale = tile.width() / double(badge->width());
        QVERIFY(tile.pixelColor(int(4 * scale), int(4 * scale)) != tile.pixelColor(int(3 * scale), tile.height() / 2));
        QVERIFY(w.shot(QStringLiteral("player_settings_light")));
        // choose() below opens a sheet of its own and waits for the overlay count to reach zero,
        // so this one has to be gone first.
        QVERIFY(Overlays::dismissTop(&w.window));
        QTRY_COMPARE(Overlays::openCount(&w.window), 0);
        // Speed.
        QVERIFY(w.choose(QStringLiteral("Speed 1.5x")));
        QCOMPARE(w.store->speed(), 1.5);
        // The store's value alone would not show that the speed reached the player.
        QCOMPARE(w.player.speeds.last(), 1.5);
        // Smart Speed on.
        QVERIFY(w.choose(QStringLiteral("Smart Speed: MANUAL")));
        QVERIFY(w.store->smartSpeedAuto());
        // Audio only covers the picture; playback goes on.
        QVERIFY(w.choose(QStringLiteral("Audio-only mode")));
        QVERIFY(w.store->audioOnly());
        QVERIFY(w.controls->audioOnlyCover()->isVisible());
        // A cover smaller than the picture would leave part of the video in sight.
        QCOMPARE(w.controls->audioOnlyCover()->size(), w.picture->size());
        QVERIFY(w.player.value().playing);
        QVERIFY(w.controls->audioOnlyCover()->findChild<QWidget*>(QStringLiteral("audioOnlyIcon")));
        QVERIFY(w.shot(QStringLiteral("player_audio_only_light")));
        // Complete, then the row turns into in-progress.
        QVERIFY(w.choose(QStringLiteral("Mark as complete")));
        QVERIFY(w.store->markedComplete());
        // The save may come on a later turn, hence the retry. The empty check stands first because
        // last() must not be called on an empty list.
        QTRY_VERIFY(!w.completions.isEmpty() && w.completions.last());
        controlsOpen(w);
        QVERIFY(w.rows().contains(QStringLiteral("Mark as in-progress")));
        QVERIFY(w.rows().contains(QStringLiteral("Smart Speed: AUTO")));
        QVERIFY(w.rows().contains(QStringLiteral("Audio-only: ON")));
        // Three of the four rows now show changed state, both in title and in the line below; the
        // full-screen row reads as before because the window was never switched here.
        QCOMPARE(w.subtitles(), (QStringList{"Smart Speed: AUTO | Playback speed adjusts at recap / dense sections",
                                             "Audio-only: ON | Video frame hidden — audio still playing.",
                                             "Fullscreen window | Maximise the OS window for cinematic view",
                                             "Mark as in-progress | Undo the manual completion flag"}));
        QVERIFY(Overlays::dismissTop(&w.window));
        QTRY_COMPARE(Overlays::openCount(&w.window), 0);
        // The row is pressed under its new name, as "Mark as complete" is no longer in the sheet.
        QVERIFY(w.choose(QStringLiteral("Mark as in-progress")));
        QVERIFY(!w.store->markedComplete());
    }

    // The window goes into full screen and out again; closing the player in full screen takes
    // the window back out.
    void fullScreenWindow() {
        // Uses the dark theme, so this test also supplies the dark screenshot.
        SettingsWorld w(true);
        QTRY_VERIFY(w.store->ready());
        controlsOpen(w);
        QVERIFY(w.shot(QStringLiteral("player_settings_dark")));
        QVERIFY(Overlays::dismissTop(&w.window));
        QTRY_VERIFY(!w.sheet());
        QVERIFY(w.choose(QStringLiteral("Fullscreen window")));
        // Comparing the whole list also catches a second, unwanted call, which checking the last
        // entry would miss.
        QTRY_COMPARE(w.windowCalls, QList<bool>{true});
        QTRY_VERIFY(w.controls->windowFullScreen());
        // The pointer is kept across the switch: the same button changes its accessible name with
        // the window's state.
        auto* windowButton = w.window.findChild<sheet_parts::CtaButton*>(QStringLiteral("fullScreenButton"));
        QCOMPARE(windowButton->accessibleName(), QStringLiteral("Leave full screen"));  // the portrait lock
        QTest::mouseClick(windowButton, Qt::LeftButton);
        QTRY_COMPARE(w.windowCalls, (QList<bool>{true, false}));
        QTRY_VERIFY(!w.controls->windowFullScreen());
        QCOMPARE(windowButton->accessibleName(), QStringLiteral("Full screen"));
        QTest::mouseClick(w.window.findChild<QWidget*>(QStringLiteral("fullScreenButton")), Qt::LeftButton);
        QTRY_VERIFY(w.controls->windowFullScreen());
        // Deleted by hand while the rest of the world still stands, so the call that leaves full
        // screen can be recorded. A deleted child takes itself off its parent's list, so the
        // window does not delete it again.
        delete w.controls;
        // In order: the sheet's row enters, the button leaves, the button enters again, and the
        // deletion leaves.
        QTRY_COMPARE(w.windowCalls, (QList<bool>{true, false, true, false}));
    }

private:
    // Opens the sheet and leaves it open for reading, unlike choose(); the caller dismisses it.
    static void controlsOpen(SettingsWorld& w) {
        w.controls->openSettings();
        QTRY_VERIFY(w.sheet());
    }
};

REGISTER_TEST(PlayerSettingsSheetTest);
#include "player_settings_sheet_test.moc"
