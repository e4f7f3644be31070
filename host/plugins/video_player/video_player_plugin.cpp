/*
 * Gives each platform view its own QMediaPlayer and ties it to the app in two directions. Channel
 * calls come in through the method table, which finds the player by the call's viewId; player
 * signals go out through connectPlayer and send as event maps carrying the same id. create
 * registers the view and connects the signals before it sets the source, since that step starts
 * the load deadline and can bring the first status or error. A speed asked for while the player is
 * stopped waits as a property on the player until the next play call.
 */
#include "host/plugins/video_player/video_player_plugin.h"

#include <QTimer>

#include <QAudioOutput>
#include <QDir>
#include <QMediaMetaData>
#include <QMediaPlayer>

#include "engine/channel_names.h"
#include "engine/platform_views.h"
#include "engine/plugin_registrar.h"
#include "host/plugins/method_table.h"
#include "host/plugins/video_player/video_frame_view.h"

namespace host::plugins {

namespace {

using engine::MethodCall;

// The path test comes first because a Windows path such as C:/a.mp4 would otherwise parse as a URL
// with scheme "c" and be refused. /srv/a.mp4 becomes a file URL; a relative clips/a.mp4 has no
// scheme and ends as the empty QUrl that create treats as a refusal.
QUrl sourceFromParams(const QVariantMap& params) {
    const QString text = params.value(QStringLiteral("url")).toString();
    if (QDir::isAbsolutePath(text) && !text.contains(QStringLiteral("://"))) return QUrl::fromLocalFile(text);
    const QUrl url(text, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https") || scheme == QLatin1String("file")))
        return url;
    return {};
}

// A rate set on a stopped player (at its end, say) makes the GStreamer back end seek a pipeline
// that has already drained: the picture turns black and stays black on the next play, while the
// position runs on. A stopped player's rate is held and set once it plays again; a playing or
// paused player takes it at once.
constexpr const char* kHeldRate = "pelskoraHeldRate";

void setRateWhenSafe(QMediaPlayer* p, double rate) {
    if (p->playbackState() == QMediaPlayer::StoppedState) {
        p->setProperty(kHeldRate, rate);
        return;
    }
    // Drops a rate held earlier, so a later play cannot put it back over this newer one.
    p->setProperty(kHeldRate, QVariant());
    p->setPlaybackRate(rate);
}

void applyHeldRate(QMediaPlayer* p) {
    const QVariant held = p->property(kHeldRate);
    if (!held.isValid()) return;
    p->setProperty(kHeldRate, QVariant());
    p->setPlaybackRate(held.toDouble());
}

}  // namespace

VideoPlayerPlugin::VideoPlayerPlugin(const engine::PluginRegistrar& registrar)
    : QObject(registrar.messenger()),
      events_(registrar.eventStream(QString::fromLatin1(engine::channels::kVideoPlayerEvents))) {
    registrar.platformViews()->registerFactory(QString::fromLatin1(engine::views::kVideoPlayer),
                                               [this](const QVariantMap& p, QWidget* parent) { return create(p, parent); });
    // Wraps a handler so that the player is looked up afresh on each call and no handler keeps a
    // pointer that could outlive its view. fn is captured by value because the returned lambda
    // runs after this constructor has returned.
    auto onPlayer = [this](std::function<QVariant(QMediaPlayer*, const CallArgs&)> fn) {
        return [this, fn](const MethodCall& call) {
            const CallArgs args(call);
            return fn(player(args), args);
        };
    };
    MethodTable(QString::fromLatin1(engine::channels::kVideoPlayer))
        .on(QStringLiteral("play"), onPlayer([](QMediaPlayer* p, const CallArgs&) {
                // play comes before applyHeldRate: the other way round the rate would reach a
                // player that is still stopped. With 1.5 asked for at the end of a video, this
                // call starts it and then sets 1.5.
                p->play();
                applyHeldRate(p);
                return QVariant();
            }))
        .on(QStringLiteral("pause"), onPlayer([](QMediaPlayer* p, const CallArgs&) { p->pause(); return QVariant(); }))
        .on(QStringLiteral("seekTo"), onPlayer([](QMediaPlayer* p, const CallArgs& a) {
                p->setPosition(qMax<qint64>(0, a.integer(QStringLiteral("positionMs"))));
                return QVariant();
            }))
        .on(QStringLiteral("setVolume"), onPlayer([](QMediaPlayer* p, const CallArgs& a) {
                p->audioOutput()->setVolume(static_cast<float>(qBound(0.0, a.number(QStringLiteral("volume")), 1.0)));
                return QVariant();
            }))
        .on(QStringLiteral("setPlaybackSpeed"), onPlayer([](QMediaPlayer* p, const CallArgs& a) {
                const double speed = a.number(QStringLiteral("speed"));
                if (speed <= 0) a.fail(QStringLiteral("\"speed\" must be above 0"));
                setRateWhenSafe(p, speed);
                return QVariant();
            }))
        .on(QStringLiteral("setLooping"), onPlayer([](QMediaPlayer* p, const CallArgs& a) {
                p->setLoops(a.boolean(QStringLiteral("looping")) ? QMediaPlayer::Infinite : 1);
                return QVariant();
            }))
        .on(QStringLiteral("getPosition"), onPlayer([](QMediaPlayer* p, const CallArgs&) { return QVariant(p->position()); }))
        .on(QStringLiteral("getDuration"), onPlayer([](QMediaPlayer* p, const CallArgs&) { return QVariant(p->duration()); }))
        .on(QStringLiteral("isPlaying"), onPlayer([](QMediaPlayer* p, const CallArgs&) {
                return QVariant(p->playbackState() == QMediaPlayer::PlayingState);
            }))
        .install(registrar);
}

// The messenger passed to QObject as parent owns the plug-in, so no pointer is kept.
void VideoPlayerPlugin::registerWith(const engine::PluginRegistrar& registrar) { new VideoPlayerPlugin(registrar); }

// create makes the player a direct child of the view, so the view's id is enough to reach it and
// no second table has to be kept in step.
QMediaPlayer* VideoPlayerPlugin::player(const CallArgs& args) const {
    return views_.find(args)->findChild<QMediaPlayer*>(QString(), Qt::FindDirectChildrenOnly);
}

QWidget* VideoPlayerPlugin::create(const QVariantMap& params, QWidget* parent) {
    const qint64 id = ViewRegistry<VideoFrameView>::idFromParams(params, engine::views::kVideoPlayer);
    // idFromParams answers -1 for a bad id; any other negative id ends here as well, without a
    // view.
    if (id < 0) return nullptr;
    auto* view = new VideoFrameView(parent);
    auto* p = new QMediaPlayer(view);
    auto* audio = new QAudioOutput(p);
    p->setAudioOutput(audio);
    p->setVideoSink(view->videoSink());
    audio->setVolume(static_cast<float>(qBound(0.0, params.value(QStringLiteral("volume"), 1.0).toDouble(), 1.0)));
    if (params.value(QStringLiteral("looping")).toBool()) p->setLoops(QMediaPlayer::Infinite);
    views_.add(id, view);
    connectPlayer(id, p, view);

    const QUrl source = sourceFromParams(params);
    // A refused source still yields a view: it stays black, and its id can carry the error event.
    if (source.isEmpty()) {
        qWarning().noquote() << "[platform-view] video player refused its source (http, https, file or absolute path)";
        send(id, QStringLiteral("error"), {{QStringLiteral("message"), QStringLiteral("unsupported source")}});
        return view;
    }
    p->setSource(source);
    const qint64 start = params.value(QStringLiteral("startMs"), 0).toLongLong();
    if (start > 0) p->setPosition(start);
    if (params.value(QStringLiteral("autoplay")).toBool()) p->play();
    return view;
}

namespace {
constexpr int kLocalLoadDeadlineMs = 10000;
constexpr int kRemoteLoadDeadlineMs = 45000;
}  // namespace

// The deadline starts when the source changes and ends with the first error or the first status
// beyond loading. Its timer is a child of the player, so the timeout never runs with a deleted p.
void VideoPlayerPlugin::connectPlayer(qint64 id, QMediaPlayer* p, VideoFrameView*) {
    // A file cut after its first bytes can leave the decoder waiting for ever, with neither a
    // status nor an error: past the deadline the load counts as failed, so the screen can say so.
    auto* deadline = new QTimer(p);
    deadline->setSingleShot(true);
    connect(p, &QMediaPlayer::sourceChanged, deadline, [deadline](const QUrl& source) {
        deadline->start(source.isLocalFile() ? kLocalLoadDeadlineMs : kRemoteLoadDeadlineMs);
    });
    connect(deadline, &QTimer::timeout, this, [this, id, p] {
        qWarning().noquote() << "[platform-view] video player: the source did not load in time";
        p->stop();
        send(id, QStringLiteral("error"), {{QStringLiteral("message"), QStringLiteral("the video could not be read")}});
    });
    connect(p, &QMediaPlayer::errorOccurred, deadline, &QTimer::stop);
    connect(p, &QMediaPlayer::mediaStatusChanged, this, [this, id, p, deadline](QMediaPlayer::MediaStatus status) {
        // NoMedia and LoadingMedia both mean the wait is still on, so the timer keeps running
        // through them.
        if (status != QMediaPlayer::LoadingMedia && status != QMediaPlayer::NoMedia) deadline->stop();
        // When the player has an error set, the errorOccurred connection below reports it; the
        // check avoids a second event for one failure.
        if (status == QMediaPlayer::InvalidMedia && p->error() == QMediaPlayer::NoError) {
            // Some back ends mark a file they cannot read without raising an error.
            send(id, QStringLiteral("error"), {{QStringLiteral("message"), QStringLiteral("the video could not be read")}});
        }
        if (status == QMediaPlayer::LoadedMedia) {
            // Without a resolution in the metadata toSize gives an invalid QSize, so width and
            // height go out as -1.
            const QSize size = p->metaData().value(QMediaMetaData::Resolution).toSize();
            send(id, QStringLiteral("initialized"),
                 {{QStringLiteral("durationMs"), p->duration()}, {QStringLiteral("width"), size.width()},
                  {QStringLiteral("height"), size.height()}});
        } else if (status == QMediaPlayer::EndOfMedia) {
            send(id, QStringLiteral("completed"));
        }
        // Sent after each status change, so the false that comes with BufferedMedia closes an
        // earlier true from StalledMedia.
        const bool buffering = status == QMediaPlayer::BufferingMedia || status == QMediaPlayer::StalledMedia;
        send(id, QStringLiteral("buffering"), {{QStringLiteral("buffering"), buffering}});
    });
    connect(p, &QMediaPlayer::positionChanged, this,
            [this, id](qint64 ms) { send(id, QStringLiteral("position"), {{QStringLiteral("positionMs"), ms}}); });
    connect(p, &QMediaPlayer::playbackStateChanged, this, [this, id](QMediaPlayer::PlaybackState s) {
        send(id, QStringLiteral("playing"), {{QStringLiteral("playing"), s == QMediaPlayer::PlayingState}});
    });
    connect(p, &QMediaPlayer::errorOccurred, this, [this, id](QMediaPlayer::Error, const QString& message) {
        send(id, QStringLiteral("error"), {{QStringLiteral("message"), message}});
    });
}

// viewId and event go in last and so win over fields of the same name; the id lets the app tell
// the views apart on the one stream they share.
void VideoPlayerPlugin::send(qint64 id, const QString& event, QVariantMap fields) {
    fields.insert(QStringLiteral("viewId"), id);
    fields.insert(QStringLiteral("event"), event);
    events_->send(fields);
}

}  // namespace host::plugins
