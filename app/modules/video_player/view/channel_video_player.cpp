/*
 * Drives a platform view that plays the video: commands go out over a method channel, and what the
 * player does comes back as events that update the value. Both directions carry the view id, which
 * ties a command or an event to one player. A start creates the view, then waits until an event
 * reports it ready or failed, or until the time limit passes. The other commands act on the view
 * that the start created.
 */
#include "app/modules/video_player/view/channel_video_player.h"
#include "app/core/signal_wait.h"

#include <QCoroSignal>
#include <QLayout>
#include <QWidget>
#include <stdexcept>

#include "engine/channel_error.h"
#include "engine/channel_names.h"
#include "engine/engine.h"
#include "engine/event_channel.h"
#include "engine/method_channel.h"

namespace {

// View ids only need to be unique among the live players of this process.
qint64 channelVideoPlayerNextId() {
    // The first id handed out is 7001, so an event without a "viewId", which reads as 0, matches
    // no player.
    static qint64 next = 7'000;
    return ++next;
}

}  // namespace

ChannelVideoPlayer::ChannelVideoPlayer(QWidget* surface, QObject* parent)
    : VideoPlayerBackend(parent), surface_(surface), viewId_(channelVideoPlayerNextId()) {
    events_ = new engine::EventChannel(QString::fromLatin1(engine::channels::kVideoPlayerEvents), this);
    connect(events_, &engine::EventChannel::event, this, &ChannelVideoPlayer::onEvent);
}

// The platform view is a child of the surface: deleting it stops and releases the media player.
ChannelVideoPlayer::~ChannelVideoPlayer() { delete view_.data(); }

QCoro::Task<void> ChannelVideoPlayer::initialize(QString source, bool hls) {
    engine::Engine* running = engine::Engine::running();
    if (!running || !surface_) throw std::runtime_error("The video player is not available on this machine.");
    QVariantMap params{{QStringLiteral("viewId"), viewId_}, {QStringLiteral("url"), source}, {QStringLiteral("autoplay"), false}};
    if (hls) params.insert(QStringLiteral("formatHint"), QStringLiteral("hls"));
    // The wait below can outlast this object, so its survival is checked through this pointer
    // before any member is read again.
    QPointer<ChannelVideoPlayer> self(this);
    // A new start (an automatic retry) drops the failed view and what it reported.
    if (view_) {
        delete view_.data();
        viewId_ = channelVideoPlayerNextId();  // late events of the old view are not this one's
    }
    // The reset comes before the view is created, so that an event arriving during creation is
    // kept and not wiped.
    value_ = Value{};
    view_ = running->createPlatformView(QString::fromLatin1(engine::views::kVideoPlayer), params, surface_);
    if (!view_) throw std::runtime_error("The video player is not available on this machine.");
    view_->setAccessibleName(QStringLiteral("Lecture video"));
    if (surface_->layout()) surface_->layout()->addWidget(view_);
    view_->show();
    // The view may have reported already; waiting for a signal that has been emitted would then
    // end in the timeout.
    if (value_.initialized) co_return;
    if (!value_.error.isEmpty()) throw std::runtime_error(value_.error.toStdString());
    SignalWait finished(this, &ChannelVideoPlayer::initializeFinished, std::chrono::milliseconds(kInitTimeoutMs));
    const SignalWait::Outcome outcome = co_await finished;
    // The player was destroyed during the wait: the start ends quietly, without touching its
    // members.
    if (!self) co_return;
    if (outcome != SignalWait::Outcome::fired) throw std::runtime_error("The video took too long to load.");
    if (!value_.initialized && !value_.error.isEmpty()) throw std::runtime_error(value_.error.toStdString());
}

// Adds the current view id to each command and turns a channel error into a runtime_error, the
// type `initialize` throws too. The arguments are taken by value because the coroutine can outlive
// the caller's copies.
QCoro::Task<void> ChannelVideoPlayer::call(QString method, QVariantMap args) {
    args.insert(QStringLiteral("viewId"), viewId_);
    const engine::MethodChannel channel(QString::fromLatin1(engine::channels::kVideoPlayer));
    try {
        auto invoked = channel.invoke(method, args);
        co_await std::move(invoked);
    } catch (const engine::ChannelError& e) {
        throw std::runtime_error(e.what());
    }
}

QCoro::Task<void> ChannelVideoPlayer::seekTo(qint64 positionMs) {
    // The new place is set before the command is sent, so a reader of the value sees the target at
    // once and not the old position until the next event.
    value_.positionMs = positionMs;
    return call(QStringLiteral("seekTo"), {{QStringLiteral("positionMs"), positionMs}});
}
QCoro::Task<void> ChannelVideoPlayer::setSpeed(double speed) {
    return call(QStringLiteral("setPlaybackSpeed"), {{QStringLiteral("speed"), speed}});
}
QCoro::Task<void> ChannelVideoPlayer::play() { return call(QStringLiteral("play")); }
QCoro::Task<void> ChannelVideoPlayer::pause() { return call(QStringLiteral("pause")); }

void ChannelVideoPlayer::onEvent(const QVariant& value) {
    const QVariantMap map = value.toMap();
    if (map.value(QStringLiteral("viewId")).toLongLong() != viewId_) return;
    const QString event = map.value(QStringLiteral("event")).toString();
    // Changes are made on a copy, so the old and new states can be compared before the copy is
    // stored.
    Value next = value_;
    if (event == QLatin1String("initialized")) {
        next.initialized = true;
        next.durationMs = map.value(QStringLiteral("durationMs")).toLongLong();
        next.size = QSize(map.value(QStringLiteral("width")).toInt(), map.value(QStringLiteral("height")).toInt());
    } else if (event == QLatin1String("position")) {
        next.positionMs = map.value(QStringLiteral("positionMs")).toLongLong();
    } else if (event == QLatin1String("playing")) {
        next.playing = map.value(QStringLiteral("playing")).toBool();
        // Playing again after the end takes back the completed mark.
        if (next.playing) next.completed = false;
    } else if (event == QLatin1String("buffering")) {
        next.buffering = map.value(QStringLiteral("buffering")).toBool();
    } else if (event == QLatin1String("completed")) {
        next.completed = true;
        next.playing = false;
        // The last position event can fall short of the end: with a length of 60000 and a last
        // position of 59800, the value now reads 60000. Without a known length the position stays.
        if (next.durationMs > 0) next.positionMs = next.durationMs;
    } else if (event == QLatin1String("error")) {
        next.error = map.value(QStringLiteral("message")).toString();
    } else {
        return;
    }
    const bool firstReady = !value_.initialized && next.initialized;
    // An error after the player became ready is only stored in the value; it no longer concerns
    // the start.
    const bool firstError = value_.error.isEmpty() && !next.error.isEmpty() && !next.initialized;
    setValue(next);
    // Emitted after the value is stored, because the resumed `initialize` reads the value to tell
    // success from failure.
    if (firstReady) emit initializeFinished(QString());
    else if (firstError) emit initializeFinished(next.error);
}
