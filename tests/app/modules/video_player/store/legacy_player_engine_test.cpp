#include <QTest>
#include <cmath>

#include "app/helpers/clock.h"
#include "app/modules/video_player/store/legacy_player_rules.h"
#include "app/modules/video_player/store/video_player_store.h"
#include "tests/app/modules/video_player/store/fake_video_player.h"
#include "tests/support/test_registry.h"

namespace {

// The older player's store on a fake player and a virtual clock, with its retries on.
struct RetryWorld {
    RetryWorld() {
        Clock::setSource(&clock);
        services.autoRetries = 3;
    }
    ~RetryWorld() {
        store.reset();
        Clock::setSource(nullptr);
    }
    VideoPlayerStore& open(QVariantMap args) {
        args.insert(QStringLiteral("videoPlayUrl"), QStringLiteral("https://media.example/lec.mp4"));
        args.insert(QStringLiteral("titleId"), QStringLiteral("t1"));
        store = std::make_unique<VideoPlayerStore>(VideoPlayerInputs::from(args), &player, services);
        store->open();
        QCoreApplication::processEvents();
        return *store;
    }
    void advance(qint64 ms) {
        clock.advance(ms);
        QCoreApplication::processEvents();
    }

    VirtualClock clock;
    FakeVideoPlayer player;
    VideoPlayerStore::Services services;
    std::unique_ptr<VideoPlayerStore> store;
};

}  // namespace

// The older player's engine: three automatic retries, 1.5 s, 3 s and 4.5 s after the failures,
// each resuming where it failed unless the route's pause time says otherwise; the saved speed.
class LegacyPlayerEngineTest : public QObject {
    Q_OBJECT
private slots:
    // After the third retry the failure is shown: a player that stays silent and dead would
    // report nothing of what went wrong.
    void threeRetriesThenTheMessage() {
        RetryWorld w;
        w.player.failWith = QStringLiteral("network lost");
        auto& store = w.open({});
        QCOMPARE(w.player.sources.size(), 1);
        QVERIFY(!store.errorText());
        QVERIFY(store.loading());
        for (const qint64 delay : {1'500, 3'000, 4'500}) {
            const int before = w.player.sources.size();
            w.advance(delay - 1);
            QCOMPARE(w.player.sources.size(), before);
            w.advance(1);
            QCOMPARE(w.player.sources.size(), before + 1);
        }
        QCOMPARE(store.errorText().value_or(QString()), QStringLiteral("network lost"));
        w.advance(60'000);
        QCOMPARE(w.player.sources.size(), 4);
    }

    void aRetryResumesWhereItFailed_data() {
        QTest::addColumn<QVariant>("pauseTime");
        QTest::addColumn<qint64>("resumeMs");
        QTest::newRow("at the failure") << QVariant() << qint64(42'000);
        QTest::newRow("the pause time wins") << QVariant(QStringLiteral("100")) << qint64(100'000);
    }
    void aRetryResumesWhereItFailed() {
        QFETCH(QVariant, pauseTime);
        QFETCH(qint64, resumeMs);
        RetryWorld w;
        QVariantMap args;
        if (pauseTime.isValid()) args.insert(QStringLiteral("pauseTime"), pauseTime);
        auto& store = w.open(args);
        QVERIFY(store.ready());
        w.player.moveTo(42'000);
        w.player.breakDown(QStringLiteral("decoder error"));
        QVERIFY(!store.ready());
        w.advance(1'500);
        QCOMPARE(w.player.sources.size(), 2);
        QVERIFY(store.ready());
        QCOMPARE(w.player.seeks.last(), resumeMs);
        QVERIFY(w.player.value().playing);
    }

    // Without retries (the main player) the first failure shows at once.
    void noRetriesByDefault() {
        RetryWorld w;
        w.services.autoRetries = 0;
        w.player.failWith = QStringLiteral("unsupported codec");
        auto& store = w.open({});
        QCOMPARE(store.errorText().value_or(QString()), QStringLiteral("unsupported codec"));
        w.advance(10'000);
        QCOMPARE(w.player.sources.size(), 1);
    }

    void savedSpeed_data() {
        QTest::addColumn<double>("stored");
        QTest::addColumn<double>("speed");
        QTest::newRow("0.5") << 0.5 << 0.5;
        QTest::newRow("3.0") << 3.0 << 3.0;
        QTest::newRow("1.75") << 1.75 << 1.75;
        QTest::newRow("3.5 ignored") << 3.5 << 1.0;
        QTest::newRow("0.25 ignored") << 0.25 << 1.0;
        QTest::newRow("not a number") << std::nan("") << 1.0;
    }
    void savedSpeed() {
        QFETCH(double, stored);
        QFETCH(double, speed);
        RetryWorld w;
        w.services.startSpeed = legacy_player_rules::savedPlaybackSpeed(stored);
        auto& store = w.open({});
        QCOMPARE(store.speed(), speed);
        QCOMPARE(w.player.speeds, QList<double>{speed});
        QVERIFY(!legacy_player_rules::savedPlaybackSpeed(std::nullopt));
    }

    // A speed other than 1.0 comes back 80 ms after each seek (the older player's engine drops
    // to 1.0 on a seek); at 1.0, or on the main player, nothing is sent again.
    void theSpeedComesBackAfterASeek_data() {
        QTest::addColumn<double>("speed");
        QTest::addColumn<qint64>("afterMs");
        QTest::addColumn<int>("resent");
        QTest::newRow("1.5 on the older player") << 1.5 << qint64(80) << 1;
        QTest::newRow("1.0 is left alone") << 1.0 << qint64(80) << 0;
        QTest::newRow("the main player") << 1.5 << qint64(0) << 0;
    }
    void theSpeedComesBackAfterASeek() {
        QFETCH(double, speed);
        QFETCH(qint64, afterMs);
        QFETCH(int, resent);
        RetryWorld w;
        w.services.startSpeed = speed;
        w.services.speedAfterSeekMs = afterMs;
        auto& store = w.open({});
        QVERIFY(store.ready());
        const int before = int(w.player.speeds.size());
        store.seekTo(30);
        w.advance(79);
        QCOMPARE(int(w.player.speeds.size()), before);
        w.advance(1);
        QCOMPARE(int(w.player.speeds.size()), before + resent);
        if (resent) QCOMPARE(w.player.speeds.last(), speed);
        // A seek just before the close sends nothing once the player is closed.
        store.seekTo(40);
        store.close();
        w.advance(200);
        QCOMPARE(int(w.player.speeds.size()), before + resent);
    }

    // The older player logs a first seek that fails and plays on from where the player stands;
    // the main player takes it as a failed start.
    void aFailingFirstSeek_data() {
        QTest::addColumn<bool>("older");
        QTest::addColumn<bool>("plays");
        QTest::newRow("older player plays on") << true << true;
        QTest::newRow("main player fails the start") << false << false;
    }
    void aFailingFirstSeek() {
        QFETCH(bool, older);
        QFETCH(bool, plays);
        RetryWorld w;
        w.services.autoRetries = 0;
        if (older)
            w.services.proxyLink = [](QString address) -> QCoro::Task<QString> { co_return address; };
        w.player.failSeeks = true;
        auto& store = w.open({{QStringLiteral("pauseTime"), QStringLiteral("100")}});
        QTRY_VERIFY(store.ready() || store.errorText());
        QCOMPARE(store.ready(), plays);
        QCOMPARE(w.player.value().playing, plays);
        QCOMPARE(w.player.seeks, QList<qint64>{100'000});
    }
};

REGISTER_TEST(LegacyPlayerEngineTest);
#include "legacy_player_engine_test.moc"
