/*
 * Drives PlayerMomentsControls with a real VideoPlayerStore over a fake player, while coroutines
 * that finish at once stand in for the enrichment and bookmark services. A test moves the player,
 * presses the star or calls markMoment, then reads the toast text and the saves that the create
 * action recorded. Each test that needs the controls builds its own MomentsWorld, so its saves
 * start empty.
 */
#include <QTest>
#include <QVBoxLayout>

#include "app/modules/video_player/store/video_player_store.h"
#include "app/modules/video_player/view/player_moments_controls.h"
#include "app/services/enrichment/video_enrichment.h"
#include "tests/app/modules/video_player/store/fake_video_player.h"
#include "tests/support/test_registry.h"

namespace {

// One call of the create action as it arrived; the optional label keeps "no chapter" apart from an
// empty name.
struct MomentSave {
    QString id;
    std::optional<QString> label;
    qint64 seconds = 0;
};

// A playing lecture with two chapters ("Intro" from 0, "Anatomy" from 1:00:00) and the star.
struct MomentsWorld {
    // Takes the arguments by value because it adds the play address to them; the caller decides
    // whether there is a titleId.
    explicit MomentsWorld(QVariantMap args) {
        VideoPlayerStore::Services services;
        services.enrichment = [](QString, QString) -> QCoro::Task<std::optional<VideoEnrichment>> {
            VideoEnrichment e;
            e.chapterSummaries = {VideoChapterSummary{QStringLiteral("Intro"), QStringLiteral("0:00"), 0},
                                  VideoChapterSummary{QStringLiteral("Anatomy"), QStringLiteral("1:00:00"), 3600}};
            co_return e;
        };
        // Two hours, 7,200,000 ms, so that both chapters and the latest position used, 3909 s, lie
        // inside the video.
        player.durationMs = 2 * 3600 * 1000;
        args.insert(QStringLiteral("videoPlayUrl"), QStringLiteral("https://media.example/lec.mp4"));
        store = new VideoPlayerStore(VideoPlayerInputs::from(args), &player, services, &window);
        video_bookmarks::VideoBookmarkActions actions;
        actions.create = [this](QString id, std::optional<QString> label, qint64 s) -> QCoro::Task<std::optional<Json>> {
            saves.append({id, label, s});
            // Answers with no record, and the tests expect the toast all the same.
            co_return std::nullopt;
        };
        actions.list = [](QString) -> QCoro::Task<QList<Json>> { co_return QList<Json>{}; };
        auto* layout = new QVBoxLayout(&window);
        picture = new QWidget(&window);
        picture->setMinimumSize(480, 270);
        layout->addWidget(picture);
        controls = new PlayerMomentsControls([this] { return store; }, picture, actions, &window);
        layout->addWidget(controls);
        window.show();
        store->open();
        QCoreApplication::processEvents();
    }
    QWidget window;
    FakeVideoPlayer player;
    VideoPlayerStore* store = nullptr;
    QWidget* picture = nullptr;
    PlayerMomentsControls* controls = nullptr;
    QList<MomentSave> saves;
};

}  // namespace

// The star saves a moment at the position, labelled with its chapter, and shows the toast for
// 3 s (plus its exit); a new moment restarts the toast.
class PlayerMomentsControlsTest : public QObject {
    Q_OBJECT
private slots:
    // Minutes and seconds take two digits and the hour is unpadded: 3909 = 1 × 3600 + 5 × 60 + 9
    // gives "1:05:09".
    void timeLabel_data() {
        QTest::addColumn<qint64>("seconds");
        QTest::addColumn<QString>("label");
        QTest::newRow("seconds") << qint64(7) << "00:07";
        QTest::newRow("minutes, padded") << qint64(307) << "05:07";
        QTest::newRow("last second under the hour") << qint64(3599) << "59:59";
        QTest::newRow("hours") << qint64(3909) << "1:05:09";
        QTest::newRow("negative") << qint64(-3) << "00:00";
    }
    void timeLabel() {
        QFETCH(qint64, seconds);
        QFETCH(QString, label);
        QCOMPARE(PlayerMomentsControls::timeLabel(seconds), label);
    }

    void starSavesTheMomentWithItsChapter() {
        MomentsWorld w({{"titleId", "t1"}});
        // Waits for the chapters as well as for ready(), because the expected label comes from
        // them.
        QTRY_VERIFY(w.store->ready() && w.store->chapters().size() == 2);
        // The player counts in milliseconds and the save in seconds: 3,909,000 ms becomes 3909,
        // which is past 3600 and so in "Anatomy".
        w.player.moveTo(3909'000);
        QTest::mouseClick(w.window.findChild<QWidget*>(QStringLiteral("markMomentButton")), Qt::LeftButton);
        QTRY_COMPARE(w.controls->toastText(), QStringLiteral("Saved at 1:05:09\nAnatomy"));
        QTRY_COMPARE(w.saves.size(), 1);
        QCOMPARE(w.saves[0].id, QStringLiteral("t1"));
        QCOMPARE(w.saves[0].label.value_or(QStringLiteral("none")), QStringLiteral("Anatomy"));
        QCOMPARE(w.saves[0].seconds, qint64(3909));
        QTest::qWait(1'500);
        w.player.moveTo(65'000);
        QTest::mouseClick(w.window.findChild<QWidget*>(QStringLiteral("markMomentButton")), Qt::LeftButton);
        QTRY_COMPARE(w.controls->toastText(), QStringLiteral("Saved at 01:05\nIntro"));
        // The second toast starts about 1.5 s after the first, so this wait ends near 3.5 s: past
        // the first one's end at 3 s, before the second's at 4.5 s.
        QTest::qWait(2'000);  // the first toast's 3 s have passed, the second's not
        QCOMPARE(w.controls->toastText(), QStringLiteral("Saved at 01:05\nIntro"));
        QTRY_COMPARE_WITH_TIMEOUT(w.controls->toastText(), QString(), 3'000);
    }

    // Without an id the toast still shows, and nothing is sent.
    void noIdSavesNothing() {
        MomentsWorld w({});
        QTRY_VERIFY(w.store->ready());
        w.player.moveTo(30'000);
        w.controls->markMoment();
        // Only the first line is compared, since this test has not waited for the chapters that
        // could add a second one.
        QCOMPARE(w.controls->toastText().section(QLatin1Char('\n'), 0, 0), QStringLiteral("Saved at 00:30"));
        // Gives a save that arrives late the time to show up, so the empty list means more than
        // "not yet".
        QTest::qWait(50);
        QVERIFY(w.saves.isEmpty());
    }
};

REGISTER_TEST(PlayerMomentsControlsTest);
#include "player_moments_controls_test.moc"
