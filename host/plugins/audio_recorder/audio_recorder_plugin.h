#pragma once
#include <QObject>
#include <QPointer>

class QMediaCaptureSession;
class QMediaRecorder;
class QAudioInput;

namespace engine { class EventStream; class PluginRegistrar; }

namespace host::plugins {

// Audio recording with QMediaRecorder from the default (or a chosen) microphone.
//
// Channel "pelskora/audio_recorder":
//   hasPermission {}                   -> true
//   listInputDevices {}                -> list of {id, label}
//   start {path: absolute file path, encoder?: "aacLc" | "opus" | "wav" | "flac",
//          bitRate?: int, sampleRate?: int, numChannels?: int, deviceId?: text}
//                                      -> null; "unavailable" without a microphone
//   stop {}                            -> text: the recorded file's path, or null when idle
//   pause {} / resume {}               -> null
//   cancel {}                          -> null (stops and deletes the file)
//   isRecording {} / isPaused {}       -> bool
// Event channel "pelskora/audio_recorder/events": {event: "state", state: "record" | "pause" | "stop"}
// and {event: "error", message}.
class AudioRecorderPlugin : public QObject {
    Q_OBJECT
public:
    explicit AudioRecorderPlugin(const engine::PluginRegistrar& registrar);
    static void registerWith(const engine::PluginRegistrar& registrar);

private:
    QVariant start(const class CallArgs& args);
    QVariant stop(bool discard);
    void ensureSession();
    QMediaCaptureSession* session_ = nullptr;
    QMediaRecorder* recorder_ = nullptr;
    QAudioInput* input_ = nullptr;
    QString path_;
    engine::EventStream* events_;
};

}  // namespace host::plugins
