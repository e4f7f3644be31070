#pragma once
#include <functional>

namespace engine { class PluginRegistrar; }

namespace host::plugins {

// A plug-in whose libraries are large to load (QtWebEngine, QtMultimedia, QtPdf, QtTextToSpeech,
// QtKeychain with D-Bus)
// lives in a module of its own that the program loads at the plug-in's first use, not at start.
struct LazyPlugin {
    const char* channel;                 // method channel
    const char* eventChannel;            // event channel (or null), made at once so listeners can attach
    const char* viewType = nullptr;      // platform view type, if the plug-in makes views
    // Loads the module and registers the real plug-in under the same names; false when the
    // module is missing (logged).
    std::function<bool(const engine::PluginRegistrar&)> load;
};

// Registers stand-ins for the plug-in's channel (and view factory) that load it on first use and
// pass that first request on. Without the module the factory makes no view and the channel
// answers "unavailable".
void registerLazyPlugin(const engine::PluginRegistrar& registrar, LazyPlugin plugin);

// The address of `symbol` in the module `name` beside the program (lib<name>.so), loaded once;
// null when either is missing (logged once).
void* moduleSymbol(const char* name, const char* symbol);

// A plug-in of one of the program's plug-in modules, each of which exports
// "pelskora_plugin_register(registrar, plugin name)".
LazyPlugin pluginInModule(const char* module, const char* plugin, const char* channel, const char* eventChannel,
                          const char* viewType = nullptr);

}  // namespace host::plugins
