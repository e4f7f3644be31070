// The web-view module's entry point. QtWebEngine is large to load, so the program keeps it
// out of its start-up and loads this module when the app first uses a web view.
#include "engine/plugin_registrar.h"
#include "host/plugins/webview/shared_gl_context.h"
#include "host/webview_module/web_view_host.h"

extern "C" Q_DECL_EXPORT void pelskora_webview_register(const engine::PluginRegistrar* registrar, const char* viewType,
                                                          const char* channel, const char* eventChannel) {
    host::plugins::drawWebScenesInSoftware();
    new host::plugins::WebViewHost(*registrar, viewType, channel, eventChannel);
}
