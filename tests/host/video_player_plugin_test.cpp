/*
 * Plays real media through the video plug-in by way of its channels: a view is made from the
 * registry, commands go over the method channel, and the player's reports arrive on the event
 * channel in a list the tests search. The playing slots each build a harness, register the
 * plug-in, listen, make the view and then wait for "initialized" or "error" before giving
 * commands. Whether a picture is there is judged from a grab of the widget. One sandbox process
 * serves the media to all of them.
 */
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "engine/channel_names.h"
#include "engine/event_channel.h"
#include "host/plugins/video_player/video_player_plugin.h"
#include "tests/host/plugin_harness.h"
#include "tests/support/sandbox_process.h"
#include "tests/support/test_registry.h"

namespace {

// The events of one player view, newest last.
struct VideoPluginEvents {
    // Not emptied during a test, so an event counts as seen from then on, and has() cannot tell a
    // second "completed" from the first.
    QList<QVariantMap> all;
    QVariantMap last(const QString& name) const {
        // Searched from the back, so a repeated event gives its latest values. An empty list or no
        // match gives an empty map.
        for (int i = all.size() - 1; i >= 0; --i)
            if (all[i].value(QStringLiteral("event")).toString() == name) return all[i];
        return {};
    }
    // An empty map is a sure sign of no match, because a map that was found holds at least its
    // "event" key.
    bool has(const QString& name) const { return !last(name).isEmpty(); }
};

}  // namespace

// The real player plays the sandbox's lecture samples offscreen: their length reads right
// (about 4 s), the position moves, 2× and a seek take effect, the end is reported and a speed
// changed there keeps the picture on replay; broken files end in an error.
class VideoPlayerPluginTest : public QObject {
    Q_OBJECT
private slots:
    // If the sandbox does not start, Qt Test runs none of the tests here, rather than letting each
    // one time out.
    void initTestCase() { QVERIFY(sandbox_.start()); }

    // Whether the view paints a picture rather than its black ground (a grid of samples).
    static bool showsPicture(QWidget* view) {
        // Takes 49 points, at the eighths of width and height without the edges, and asks for more
        // than 10 with a grey value over 40 of 255. The low share leaves room for dark scenes and
        // black bars. It stands among the slots, but as it takes a parameter Qt Test does not run
        // it as a test.
        const QImage shot = view->grab().toImage();
        int lit = 0;
        for (int y = 1; y < 8; ++y)
            for (int x = 1; x < 8; ++x)
                if (qGray(shot.pixel(shot.width() * x / 8, shot.height() * y / 8)) > 40) ++lit;
        return lit > 10;
    }

    void playsTheSamples_data() {
        QTest::addColumn<QString>("path");
        QTest::newRow("mp4") << QStringLiteral("/media/video/sample.mp4");
        QTest::newRow("hls") << QStringLiteral("/media/video/hls/index.m3u8");
    }
    void playsTheSamples() {
        QFETCH(QString, path);
        PluginHarness h;
        host::plugins::VideoPlayerPlugin::registerWith(h.registrar);
        VideoPluginEvents events;
        // Connected before the view is made, or an early "initialized" could be missed. The
        // channel is declared after the list its lambda fills, so it is destroyed first.
        engine::EventChannel channel(QString::fromLatin1(engine::channels::kVideoPlayerEvents), nullptr, &h.messenger);
        connect(&channel, &engine::EventChannel::event, this, [&](const QVariant& v) { events.all.append(v.toMap()); });
        const QString url = sandbox_.baseUrl().toString() + path;
        QWidget* view = h.views.create(QString::fromLatin1(engine::views::kVideoPlayer),
                                       {{QStringLiteral("viewId"), 5}, {QStringLiteral("url"), url}}, &h.window);
        QVERIFY(view);
        h.window.resize(320, 240);
        h.window.show();
        // Waiting for either event lets a failed load end at once with the player's own message
        // instead of after 15 s.
        QTRY_VERIFY_WITH_TIMEOUT(events.has(QStringLiteral("initialized")) || events.has(QStringLiteral("error")), 15000);
        QVERIFY2(!events.has(QStringLiteral("error")), qPrintable(events.last(QStringLiteral("error")).value(QStringLiteral("message")).toString()));
        const qint64 duration = events.last(QStringLiteral("initialized")).value(QStringLiteral("durationMs")).toLongLong();
        // Allows half a second either way around the sample's 4 s.
        QVERIFY2(duration >= 3500 && duration <= 4500, qPrintable(QString::number(duration)));
        const QString channelName = QString::fromLatin1(engine::channels::kVideoPlayer);
        const QVariantMap id{{QStringLiteral("viewId"), 5}};
        h.call(channelName, QStringLiteral("play"), id);
        // The macro asks again until the condition holds, so playback gets time to start before
        // the position has to pass 300 ms.
        QTRY_VERIFY_WITH_TIMEOUT(h.call(channelName, QStringLiteral("getPosition"), id).toLongLong() > 300, 8000);
        QVariantMap speed = id;
        speed.insert(QStringLiteral("speed"), 2.0);
        h.call(channelName, QStringLiteral("setPlaybackSpeed"), speed);
        QVariantMap seek = id;
        seek.insert(QStringLiteral("positionMs"), 2000);
        h.call(channelName, QStringLiteral("seekTo"), seek);
        // Leaves 100 ms of slack for a seek that lands a little early.
        QTRY_VERIFY_WITH_TIMEOUT(h.call(channelName, QStringLiteral("getPosition"), id).toLongLong() >= 1900, 5000);
        // From 2 s on at double speed about 1 s is left to play; the rest of the 8 s is slack for
        // a slow machine.
        QTRY_VERIFY_WITH_TIMEOUT(events.has(QStringLiteral("completed")), 8000);
        // The last picture stays at the end; a speed chosen there and a replay keep the picture.
        QTRY_VERIFY_WITH_TIMEOUT(showsPicture(view), 3000);
        speed.insert(QStringLiteral("speed"), 1.25);
        h.call(channelName, QStringLiteral("setPlaybackSpeed"), speed);
        // A picture can also be lost some time after the call has returned, so the look is taken
        // half a second later.
        QTest::qWait(500);
        QVERIFY2(showsPicture(view), "black after a speed change at the end");
        h.call(channelName, QStringLiteral("play"), id);
        QTRY_VERIFY_WITH_TIMEOUT(h.call(channelName, QStringLiteral("getPosition"), id).toLongLong() > 1000, 8000);
        QVERIFY2(showsPicture(view), "black on replay");
        delete view;
    }

    // A seek while paused, by the chapter list or the seek bar, or at the end: the picture never
    // turns black until play; the frame at the new place shows when the back end gives it, else
    // the last frame stays. The end keeps its place until the student seeks or plays.
    void aSeekWhilePausedKeepsAPicture_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("toTheEnd");
        QTest::newRow("mp4, paused mid-way") << QStringLiteral("/media/video/sample.mp4") << false;
        QTest::newRow("hls, paused mid-way") << QStringLiteral("/media/video/hls/index.m3u8") << false;
        QTest::newRow("mp4, at its end") << QStringLiteral("/media/video/sample.mp4") << true;
    }
    void aSeekWhilePausedKeepsAPicture() {
        QFETCH(QString, path);
        QFETCH(bool, toTheEnd);
        PluginHarness h;
        host::plugins::VideoPlayerPlugin::registerWith(h.registrar);
        VideoPluginEvents events;
        engine::EventChannel channel(QString::fromLatin1(engine::channels::kVideoPlayerEvents), nullptr, &h.messenger);
        connect(&channel, &engine::EventChannel::event, this, [&](const QVariant& v) { events.all.append(v.toMap()); });
        // Owned here and declared last, so a failed check that returns early still destroys the
        // view before the channel, the list and the harness.
        std::unique_ptr<QWidget> view(h.views.create(QString::fromLatin1(engine::views::kVideoPlayer),
                                                     {{QStringLiteral("viewId"), 7}, {QStringLiteral("url"), sandbox_.baseUrl().toString() + path}},
                                                     &h.window));
        QVERIFY(view);
        h.window.resize(320, 240);
        h.window.show();
        QTRY_VERIFY_WITH_TIMEOUT(events.has(QStringLiteral("initialized")) || events.has(QStringLiteral("error")), 15000);
        QVERIFY(!events.has(QStringLiteral("error")));
        const QString channelName = QString::fromLatin1(engine::channels::kVideoPlayer);
        const QVariantMap id{{QStringLiteral("viewId"), 7}};
        h.call(channelName, QStringLiteral("play"), id);
        // There are two ways to come to a stand: the end of the video, or a pause past 1.2 s,
        // which leaves room to seek both back and forward.
        if (toTheEnd) {
            QTRY_VERIFY_WITH_TIMEOUT(events.has(QStringLiteral("completed")), 10000);
        } else {
            QTRY_VERIFY_WITH_TIMEOUT(h.call(channelName, QStringLiteral("getPosition"), id).toLongLong() > 1200, 8000);
            h.call(channelName, QStringLiteral("pause"), id);
        }
        QTRY_VERIFY_WITH_TIMEOUT(showsPicture(view.get()), 3000);
        // From a pause soon after 1.2 s these go back, forward and to the very start; from the end
        // all three go back.
        for (const qint64 at : {qint64(300), qint64(2500), qint64(0)}) {
            QVariantMap seek = id;
            seek.insert(QStringLiteral("positionMs"), at);
            h.call(channelName, QStringLiteral("seekTo"), seek);
            // Eight looks over 800 ms per seek catch a short black flash between the old frame and
            // the new one, not just the final state.
            for (int i = 0; i < 8; ++i) {
                QTest::qWait(100);
                QVERIFY2(showsPicture(view.get()), qPrintable(QStringLiteral("black after a paused seek to %1 ms").arg(at)));
            }
        }
    }

    // A broken or cut video (a lecture or a voice note on disk): the player reports an error or
    // what it could read, never hangs silent, and the view goes away cleanly.
    void brokenVideosEndInAnErrorOrTheirReadablePart_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("cut to a third") << QStringLiteral("cut");
        QTest::newRow("only the first bytes") << QStringLiteral("head");
        QTest::newRow("noise named mp4") << QStringLiteral("noise");
        QTest::newRow("empty file") << QStringLiteral("empty");
        QTest::newRow("missing on the server") << QStringLiteral("missing");
    }
    void brokenVideosEndInAnErrorOrTheirReadablePart() {
        QFETCH(QString, kind);
        QNetworkAccessManager net;
        QNetworkReply* reply = net.get(QNetworkRequest(QUrl(sandbox_.baseUrl().toString() + QStringLiteral("/media/video/sample.mp4"))));
        QTRY_VERIFY_WITH_TIMEOUT(reply->isFinished(), 10000);
        const QByteArray sample = reply->readAll();
        reply->deleteLater();
        // A failed request also counts as finished, so the size is checked before an error page or
        // nothing at all is taken for the sample.
        QVERIFY(sample.size() > 1000);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("lecture.mp4"));
        // The last case covers both "empty" and "missing". For "missing" the file is written but
        // not used, as the address below points at the server.
        QByteArray bytes = kind == QLatin1String("cut")     ? sample.left(sample.size() / 3)
                           : kind == QLatin1String("head")  ? sample.left(64)
                           : kind == QLatin1String("noise") ? QByteArray(64 * 1024, '\x5a')
                                                            : QByteArray();
        {
            // The end of the block closes the file, so its bytes are written out before the player
            // opens it.
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(bytes);
        }
        const QString url = kind == QLatin1String("missing") ? sandbox_.baseUrl().toString() + QStringLiteral("/media/video/none.mp4")
                                                              : QUrl::fromLocalFile(path).toString();
        PluginHarness h;
        host::plugins::VideoPlayerPlugin::registerWith(h.registrar);
        VideoPluginEvents events;
        engine::EventChannel channel(QString::fromLatin1(engine::channels::kVideoPlayerEvents), nullptr, &h.messenger);
        connect(&channel, &engine::EventChannel::event, this, [&](const QVariant& v) { events.all.append(v.toMap()); });
        std::unique_ptr<QWidget> view(h.views.create(QString::fromLatin1(engine::views::kVideoPlayer),
                                                     {{QStringLiteral("viewId"), 6}, {QStringLiteral("url"), url}}, &h.window));
        QVERIFY(view);
        h.window.resize(320, 240);
        h.window.show();
        // Silence is the failure looked for here: with neither event in 15 s the test stops.
        QTRY_VERIFY_WITH_TIMEOUT(events.has(QStringLiteral("initialized")) || events.has(QStringLiteral("error")), 15000);
        if (events.has(QStringLiteral("error"))) {
            QVERIFY(!events.last(QStringLiteral("error")).value(QStringLiteral("message")).toString().isEmpty());
        } else {
            QCOMPARE(kind, QStringLiteral("cut"));  // only a cut file may still have a readable part
            const QString channelName = QString::fromLatin1(engine::channels::kVideoPlayer);
            // No position is checked, as it is not known how much of a cut file can be read; the
            // player only has to get through it.
            h.call(channelName, QStringLiteral("play"), QVariantMap{{QStringLiteral("viewId"), 6}});
            QTest::qWait(500);
        }
        // Destroyed here rather than at the end of the slot, so that the view goes away mid-play
        // or after an error with the channel still listening.
        view.reset();
    }

private:
    testing_support::SandboxProcess sandbox_;
};

REGISTER_TEST(VideoPlayerPluginTest);
#include "video_player_plugin_test.moc"
