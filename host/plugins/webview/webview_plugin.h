#pragma once

namespace engine { class PluginRegistrar; }

namespace host::plugins {

// The web view: platform view "pelskora/webview", channel "pelskora/webview", events
// "pelskora/webview/events"; methods and events as WebViewHost documents
// (host/webview_module/web_view_host.h). QtWebEngine loads with the first use.
struct WebViewPlugin {
    static void registerWith(const engine::PluginRegistrar& registrar);
};

}  // namespace host::plugins
