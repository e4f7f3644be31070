#pragma once

namespace engine { class PluginRegistrar; }

namespace host::plugins {

// The in-app web view (meeting page, players, diagram page): platform view
// "pelskora/inapp_webview", channel "pelskora/inapp_webview", events
// "pelskora/inapp_webview/events"; methods and events as WebViewHost documents
// (host/webview_module/web_view_host.h). QtWebEngine loads with the first use.
struct InAppWebViewPlugin {
    static void registerWith(const engine::PluginRegistrar& registrar);
};

}  // namespace host::plugins
