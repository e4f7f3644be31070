#include "host/plugins/webview/lazy_web_view.h"

#include "engine/plugin_registrar.h"
#include "host/plugins/lazy_plugin.h"
#include "host/plugins/webview/shared_gl_context.h"

namespace host::plugins {

namespace {

using RegisterFn = void (*)(const engine::PluginRegistrar*, const char*, const char*, const char*);

RegisterFn moduleLibraryEntry() {
    return reinterpret_cast<RegisterFn>(moduleSymbol("pelskora_webview", "pelskora_webview_register"));
}

RegisterFn moduleEntry() {
    // QtWebEngine looks for the shared context as it loads and dereferences it unchecked: where
    // none can be made (no GL at all), web pages are not available instead of the program ending.
    static const bool haveGl = ensureSharedGlContext();
    if (!haveGl) return nullptr;
    return moduleLibraryEntry();
}

}  // namespace

void registerLazyWebView(const engine::PluginRegistrar& registrar, const char* viewType, const char* channel,
                         const char* eventChannel) {
    registerLazyPlugin(registrar, LazyPlugin{channel, eventChannel, viewType,
                                             [viewType, channel, eventChannel](const engine::PluginRegistrar& r) {
                                                 const RegisterFn entry = moduleEntry();
                                                 if (!entry) return false;
                                                 entry(&r, viewType, channel, eventChannel);
                                                 return true;
                                             }});
}

// The module itself, also where no GL context can be made (the tests then skip what draws).
bool loadWebViewModuleForTesting() {
    ensureSharedGlContext();
    return moduleLibraryEntry() != nullptr;
}

}  // namespace host::plugins
