/*
 * Registers the in-app web view by passing its view type, method channel and event channel to
 * registerLazyWebView, keeping no state itself.
 */
#include "host/plugins/inapp_webview/inapp_webview_plugin.h"

#include "engine/channel_names.h"
#include "host/plugins/webview/lazy_web_view.h"

namespace host::plugins {

void InAppWebViewPlugin::registerWith(const engine::PluginRegistrar& registrar) {
    registerLazyWebView(registrar, engine::views::kInAppWebView, engine::channels::kInAppWebView,
                        engine::channels::kInAppWebViewEvents);
}

}  // namespace host::plugins
