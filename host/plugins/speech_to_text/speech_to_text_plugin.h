#pragma once

namespace engine { class PluginRegistrar; }

namespace host::plugins {

// Speech-to-text. No recognition engine ships with the desktop build, so it reports itself
// unavailable and listening answers "unavailable".
//
// Channel "pelskora/speech_to_text":
//   initialize {}            -> false
//   isAvailable {}           -> false
//   hasPermission {}         -> true
//   locales {}               -> []
//   listen {localeId?: text, partialResults?: bool} -> "unavailable"
//   stop {} / cancel {}      -> null
struct SpeechToTextPlugin {
    static void registerWith(const engine::PluginRegistrar& registrar);
};

}  // namespace host::plugins
