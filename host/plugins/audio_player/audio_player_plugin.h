#pragma once
#include <QHash>
#include <QObject>
#include <QPointer>

class QMediaPlayer;

namespace engine { class EventStream; class PluginRegistrar; }

namespace host::plugins {

// Audio playback with QtMultimedia. Several players can live at once, each named by the
// integer id that `create` answers.
//
// Channel "pelskora/audio_player":
//   create {}                                  -> int id
//   setSource {id, url: text}                  -> null   (http, https or file URL, or a local path)
//   play {id} / pause {id} / stop {id}         -> null
//   seek {id, positionMs: int}                 -> null
//   setVolume {id, volume: 0..1}               -> null
//   setPlaybackRate {id, rate: number > 0}     -> null
//   setLooping {id, looping: bool}             -> null
//   getPosition {id} / getDuration {id}        -> int milliseconds
//   getState {id}                              -> "stopped" | "playing" | "paused"
//   dispose {id}                               -> null
// An unknown id answers bad_arguments.
// Event channel "pelskora/audio_player/events": {id, event, value} where event is
// "state" (text as getState), "duration" (ms), "position" (ms), "completed" (null) or "error" (text).
class AudioPlayerPlugin : public QObject {
    Q_OBJECT
public:
    explicit AudioPlayerPlugin(const engine::PluginRegistrar& registrar);
    static void registerWith(const engine::PluginRegistrar& registrar);

private:
    int create();
    // Ends a load that never finishes in an error event, so a broken recording is reported.
    void watchLoading(int id, QMediaPlayer* p);
    QMediaPlayer* player(qint64 id, const QString& method) const;
    void send(int id, const QString& event, const QVariant& value);
    QHash<int, QPointer<QMediaPlayer>> players_;
    int nextId_ = 1;
    engine::EventStream* events_;
};

}  // namespace host::plugins
