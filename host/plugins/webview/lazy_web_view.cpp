/*
 * Registers the web view with a loader that fetches the module's entry function by name and lets
 * it register the real view and channels.
 */
#include "host/plugins/webview/lazy_web_view.h"

#include "engine/plugin_registrar.h"
#include "host/plugins/lazy_plugin.h"
#include "host/plugins/webview/shared_gl_context.h"

namespace host::plugins {

namespace {

using RegisterFn = void (*)(const engine::PluginRegistrar*, const char*, const char*, const char*);

// The preparation runs once, before the module loads, and in this order: ensureSharedGlContext
// reads the backend that drawWebScenesInSoftware may set.
RegisterFn moduleEntry() {
    static bool prepared = false;
    if (!prepared) {
        prepared = true;
        drawWebScenesInSoftware();
        ensureSharedGlContext();  // QtWebEngine looks for it as it loads
    }
    return reinterpret_cast<RegisterFn>(moduleSymbol("pelskora_webview", "pelskora_webview_register"));
}

}  // namespace

void registerLazyWebView(const engine::PluginRegistrar& registrar, const char* viewType, const char* channel,
                         const char* eventChannel) {
    // The lambda runs on first use and holds bare pointers, so the three names must stay valid
    // until then, as string constants do.
    registerLazyPlugin(registrar, LazyPlugin{channel, eventChannel, viewType,
                                             [viewType, channel, eventChannel](const engine::PluginRegistrar& r) {
                                                 const RegisterFn entry = moduleEntry();
                                                 if (!entry) return false;
                                                 entry(&r, viewType, channel, eventChannel);
                                                 return true;
                                             }});
}

bool loadWebViewModuleForTesting() { return moduleEntry() != nullptr; }

}  // namespace host::plugins
