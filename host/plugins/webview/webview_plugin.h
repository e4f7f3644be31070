#pragma once

namespace engine { class PluginRegistrar; }

namespace host::plugins {

// The web view: platform view "pelskora/webview", channel "pelskora/webview", events
// "pelskora/webview/events"; methods and events as WebViewHost documents.
struct WebViewPlugin {
    static void registerWith(const engine::PluginRegistrar& registrar);
};

}  // namespace host::plugins
