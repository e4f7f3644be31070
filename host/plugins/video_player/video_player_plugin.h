#pragma once
#include <QObject>

#include "host/plugins/view_registry.h"

class QMediaPlayer;

namespace engine { class EventStream; class PluginRegistrar; }

namespace host::plugins {

class VideoFrameView;

// Video playback with QMediaPlayer drawing into a `VideoFrameView` platform view (a plain widget,
// so the app's controls draw over the picture on every platform).
//
// Platform view "pelskora/video_player": {viewId: int (required), url: http, https or file URL
//   or an absolute path, autoplay?: bool, looping?: bool, volume?: 0..1, startMs?: int}.
// Channel "pelskora/video_player" (every method takes viewId):
//   play {} / pause {}                -> null
//   seekTo {positionMs: int}          -> null
//   setVolume {volume: 0..1}          -> null
//   setPlaybackSpeed {speed: > 0}     -> null
//   setLooping {looping: bool}        -> null
//   getPosition {} / getDuration {}   -> int ms
//   isPlaying {}                      -> bool
// Event channel "pelskora/video_player/events": {viewId, event, …}: "initialized"
//   {durationMs, width, height}, "position" {positionMs}, "playing" {playing: bool},
//   "buffering" {buffering: bool}, "completed", "error" {message}.
class VideoPlayerPlugin : public QObject {
    Q_OBJECT
public:
    explicit VideoPlayerPlugin(const engine::PluginRegistrar& registrar);
    static void registerWith(const engine::PluginRegistrar& registrar);

private:
    QWidget* create(const QVariantMap& params, QWidget* parent);
    QMediaPlayer* player(const CallArgs& args) const;
    void connectPlayer(qint64 id, QMediaPlayer* player, VideoFrameView* view);
    void send(qint64 id, const QString& event, QVariantMap fields = {});
    engine::EventStream* events_;
    ViewRegistry<VideoFrameView> views_;
};

}  // namespace host::plugins
