#pragma once
#include <QObject>
#include <QPointer>

class QTextToSpeech;

namespace engine { class EventStream; class PluginRegistrar; }

namespace host::plugins {

// Text-to-speech with QtTextToSpeech. A machine without a speech engine is a normal state:
// speaking answers "unavailable" and the lists are empty.
//
// Channel "pelskora/tts":
//   isAvailable {}                  -> bool
//   speak {text: text}              -> null; "unavailable" without an engine
//   stop {} / pause {} / resume {}  -> null
//   setLanguage {language: text}    -> bool (false when the engine has no such locale)
//   setSpeechRate {rate: 0..1}      -> null (0.5 is the normal rate)
//   setVolume {volume: 0..1}        -> null
//   setPitch {pitch: 0.5..2}        -> null (1 is normal)
//   getLanguages {}                 -> list of locale names ("en_US", …)
//   getVoices {}                    -> list of {name, locale}
//   setVoice {name: text}           -> bool
// Event channel "pelskora/tts/events": {event: "start" | "completion" | "pause" | "cancel" | "error"}.
class TtsPlugin : public QObject {
    Q_OBJECT
public:
    explicit TtsPlugin(const engine::PluginRegistrar& registrar);
    static void registerWith(const engine::PluginRegistrar& registrar);

    static bool engineAvailable();

private:
    QTextToSpeech* speech();  // made on first use; throws "unavailable" without an engine
    void send(const QString& event);
    QPointer<QTextToSpeech> speech_;
    engine::EventStream* events_;
};

}  // namespace host::plugins
