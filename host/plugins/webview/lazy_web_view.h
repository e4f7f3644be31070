#pragma once

namespace engine { class PluginRegistrar; }

namespace host::plugins {

// Registers a web view's platform-view factory and channel as stand-ins that load the
// web-view module (QtWebEngine) on first use, let it register the real ones under the same
// names, and pass the first request on. Without the module the factory makes no view and the
// channel answers "unavailable" (logged once).
void registerLazyWebView(const engine::PluginRegistrar& registrar, const char* viewType, const char* channel,
                         const char* eventChannel);

// Loads the module now (for tests); false when it is missing.
bool loadWebViewModuleForTesting();

}  // namespace host::plugins
