/*
 * Hands the engine's names for the web view and its two channels to the lazy registration, which
 * loads nothing yet.
 */
#include "host/plugins/webview/webview_plugin.h"

#include "engine/channel_names.h"
#include "host/plugins/webview/lazy_web_view.h"

namespace host::plugins {

void WebViewPlugin::registerWith(const engine::PluginRegistrar& registrar) {
    registerLazyWebView(registrar, engine::views::kWebView, engine::channels::kWebView, engine::channels::kWebViewEvents);
}

}  // namespace host::plugins
