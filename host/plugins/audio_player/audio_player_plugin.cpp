/*
 * Carries out playback calls from the app on QMediaPlayer objects kept in a table under integer
 * ids, and reports what those players do as events. The withPlayer wrapper finds the player a call
 * names through player(), which throws when there is none, so the wrapped handlers deal only with
 * a live one. create() connects a new player's signals to send() and adds a watchdog for loading.
 * The app calls create first, then setSource and the controls, and dispose last.
 */
#include "host/plugins/audio_player/audio_player_plugin.h"

#include <QAudioOutput>
#include <QMediaPlayer>
#include <QTimer>
#include <QUrl>

#include "engine/channel_names.h"
#include "engine/plugin_registrar.h"
#include "host/plugins/call_args.h"
#include "host/plugins/media_source.h"
#include "host/plugins/method_table.h"

namespace host::plugins {

namespace {

// These words are what the app sees, both as the answer of getState and as the value of a "state"
// event, so the two change together. StoppedState falls under the default.
QString stateName(QMediaPlayer::PlaybackState state) {
    switch (state) {
    case QMediaPlayer::PlayingState: return QStringLiteral("playing");
    case QMediaPlayer::PausedState: return QStringLiteral("paused");
    default: return QStringLiteral("stopped");
    }
}

// How long a source may stay loading: a recording cut after its first bytes can leave the
// decoder waiting for ever, with neither a status nor an error.
constexpr int kLocalLoadDeadlineMs = 10000;
constexpr int kRemoteLoadDeadlineMs = 45000;

}  // namespace

AudioPlayerPlugin::AudioPlayerPlugin(const engine::PluginRegistrar& registrar)
    : QObject(registrar.messenger()),
      events_(registrar.eventStream(QString::fromLatin1(engine::channels::kAudioPlayerEvents))) {
    using engine::MethodCall;
    // Turns a function on a player into a channel handler. The "id" argument is looked up before
    // the function runs, so an unknown id throws and the function never sees a null player.
    auto withPlayer = [this](std::function<QVariant(QMediaPlayer*, const CallArgs&)> fn) {
        return [this, fn](const MethodCall& call) {
            CallArgs args(call);
            return fn(player(args.integer(QStringLiteral("id")), call.method), args);
        };
    };
    MethodTable(QString::fromLatin1(engine::channels::kAudioPlayer))
        .on(QStringLiteral("create"), [this](const MethodCall&) { return QVariant(create()); })
        .on(QStringLiteral("setSource"), withPlayer([](QMediaPlayer* p, const CallArgs& a) {
                p->setSource(mediaUrlFromArgument(a, QStringLiteral("url")));
                return QVariant();
            }))
        .on(QStringLiteral("play"), withPlayer([](QMediaPlayer* p, const CallArgs&) { p->play(); return QVariant(); }))
        .on(QStringLiteral("pause"), withPlayer([](QMediaPlayer* p, const CallArgs&) { p->pause(); return QVariant(); }))
        .on(QStringLiteral("stop"), withPlayer([](QMediaPlayer* p, const CallArgs&) { p->stop(); return QVariant(); }))
        .on(QStringLiteral("seek"), withPlayer([](QMediaPlayer* p, const CallArgs& a) {
                // A negative position is raised to 0, so -500 seeks to the start.
                p->setPosition(qMax<qint64>(0, a.integer(QStringLiteral("positionMs"))));
                return QVariant();
            }))
        .on(QStringLiteral("setVolume"), withPlayer([](QMediaPlayer* p, const CallArgs& a) {
                // The volume is clamped, not refused: 1.7 becomes 1.0 and -0.2 becomes 0.0.
                // audioOutput() can be used unchecked because create() gives each player one.
                p->audioOutput()->setVolume(static_cast<float>(qBound(0.0, a.number(QStringLiteral("volume")), 1.0)));
                return QVariant();
            }))
        .on(QStringLiteral("setPlaybackRate"), withPlayer([](QMediaPlayer* p, const CallArgs& a) {
                const double rate = a.number(QStringLiteral("rate"));
                if (rate <= 0) a.fail(QStringLiteral("\"rate\" must be above 0"));
                p->setPlaybackRate(rate);
                return QVariant();
            }))
        .on(QStringLiteral("setLooping"), withPlayer([](QMediaPlayer* p, const CallArgs& a) {
                // The loop count is the total number of plays, so 1 means play once and stop.
                p->setLoops(a.boolean(QStringLiteral("looping")) ? QMediaPlayer::Infinite : 1);
                return QVariant();
            }))
        .on(QStringLiteral("getPosition"), withPlayer([](QMediaPlayer* p, const CallArgs&) { return QVariant(p->position()); }))
        .on(QStringLiteral("getDuration"), withPlayer([](QMediaPlayer* p, const CallArgs&) { return QVariant(p->duration()); }))
        .on(QStringLiteral("getState"), withPlayer([](QMediaPlayer* p, const CallArgs&) {
                return QVariant(stateName(p->playbackState()));
            }))
        .on(QStringLiteral("dispose"), [this](const MethodCall& call) {
            const qint64 id = CallArgs(call).integer(QStringLiteral("id"));
            // The entry leaves the table at once, so later calls with this id find no player,
            // while deleteLater puts off the deletion until control is back in the event loop.
            // This handler does not go through player(), so disposing an id twice simply answers
            // null.
            if (QMediaPlayer* p = players_.take(static_cast<int>(id))) p->deleteLater();
            return QVariant();
        })
        .install(registrar);
}

// No pointer is kept: the constructor makes the messenger the QObject parent, which deletes the
// plug-in along with itself.
void AudioPlayerPlugin::registerWith(const engine::PluginRegistrar& registrar) { new AudioPlayerPlugin(registrar); }

int AudioPlayerPlugin::create() {
    // Ids count up and are not reused after a dispose, so a stale id cannot reach a newer player.
    const int id = nextId_++;
    auto* p = new QMediaPlayer(this);
    // A QMediaPlayer makes no sound without an audio output. The output is the player's child and
    // is deleted with it.
    p->setAudioOutput(new QAudioOutput(p));
    players_.insert(id, p);
    connect(p, &QMediaPlayer::playbackStateChanged, this,
            [this, id](QMediaPlayer::PlaybackState s) { send(id, QStringLiteral("state"), stateName(s)); });
    connect(p, &QMediaPlayer::durationChanged, this, [this, id](qint64 ms) { send(id, QStringLiteral("duration"), ms); });
    connect(p, &QMediaPlayer::positionChanged, this, [this, id](qint64 ms) { send(id, QStringLiteral("position"), ms); });
    connect(p, &QMediaPlayer::mediaStatusChanged, this, [this, id](QMediaPlayer::MediaStatus status) {
        // Other status changes are not passed on to the app; watchLoading() handles the ones that
        // concern loading.
        if (status == QMediaPlayer::EndOfMedia) send(id, QStringLiteral("completed"), QVariant());
    });
    connect(p, &QMediaPlayer::errorOccurred, this,
            [this, id](QMediaPlayer::Error, const QString& text) { send(id, QStringLiteral("error"), text); });
    watchLoading(id, p);
    return id;
}

// Keeps one single-shot timer per player: a new source starts it, and a finished load or an error
// stops it. As the player's child it cannot fire after the player is gone, which is why the
// handlers may hold the plain pointer p.
void AudioPlayerPlugin::watchLoading(int id, QMediaPlayer* p) {
    auto* deadline = new QTimer(p);
    deadline->setSingleShot(true);
    // Starting a running timer restarts it, so replacing a source that is still loading gives the
    // new one its full time: 10 seconds for a file URL, 45 for others.
    connect(p, &QMediaPlayer::sourceChanged, deadline, [deadline](const QUrl& source) {
        if (source.isEmpty()) deadline->stop();
        else deadline->start(source.isLocalFile() ? kLocalLoadDeadlineMs : kRemoteLoadDeadlineMs);
    });
    // The error has already been sent by the connection made in create(); a timer left running
    // would report the same load a second time.
    connect(p, &QMediaPlayer::errorOccurred, deadline, &QTimer::stop);
    connect(p, &QMediaPlayer::mediaStatusChanged, deadline, [this, id, p, deadline](QMediaPlayer::MediaStatus status) {
        // LoadingMedia and NoMedia do not show that the load has ended, so they leave the timer
        // running. Other statuses, such as LoadedMedia or InvalidMedia, stop it.
        if (status != QMediaPlayer::LoadingMedia && status != QMediaPlayer::NoMedia) deadline->stop();
        // Some back ends mark a file they cannot read without raising an error.
        if (status == QMediaPlayer::InvalidMedia && p->error() == QMediaPlayer::NoError)
            send(id, QStringLiteral("error"), QStringLiteral("the recording could not be read"));
    });
    connect(deadline, &QTimer::timeout, this, [this, id, p] {
        qWarning().noquote() << "[audio player] the source did not load in time";
        // The player stays in the table after a timeout, so the app can give the same id another
        // source, which starts the timer again.
        p->stop();
        send(id, QStringLiteral("error"), QStringLiteral("the recording could not be read"));
    });
}

QMediaPlayer* AudioPlayerPlugin::player(qint64 id, const QString& method) const {
    // An unknown id and a player that has been deleted both come out as null here, the latter
    // because the table holds QPointers.
    QMediaPlayer* p = players_.value(static_cast<int>(id));
    if (!p) throw engine::ChannelError::badArguments(method, QStringLiteral("no player with id %1").arg(id));
    return p;
}

void AudioPlayerPlugin::send(int id, const QString& event, const QVariant& value) {
    events_->send(QVariantMap{{QStringLiteral("id"), id}, {QStringLiteral("event"), event}, {QStringLiteral("value"), value}});
}

}  // namespace host::plugins
