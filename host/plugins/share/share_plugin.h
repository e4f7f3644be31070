#pragma once

namespace engine { class PluginRegistrar; }

namespace host::plugins {

// Sharing. Neither Windows (this build) nor Linux desktops offer a share sheet the program
// can open, so sharing copies to the clipboard and answers so; the app shows its own note.
//
// Channel "pelskora/share":
//   share {text: text, subject?: text}              -> {status: "copied", message: text}
//   shareFiles {paths: [text], text?: text, subject?: text}
//                                                  -> {status: "copied", message: text}
//                      (the files go to the clipboard as file URLs, with the text beside them)
//   shareUri {uri: text}                            -> {status: "copied", message: text}
struct SharePlugin {
    static void registerWith(const engine::PluginRegistrar& registrar);
};

}  // namespace host::plugins
