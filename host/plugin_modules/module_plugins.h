#pragma once
#include <vector>

namespace engine { class PluginRegistrar; }

namespace host::plugins {

// One plug-in of a plug-in module, by the name the host's registration table gives it.
struct ModulePlugin {
    const char* name;
    void (*registerWith)(const engine::PluginRegistrar&);
};

// The plug-ins of the module this is linked into (each module defines its own list).
const std::vector<ModulePlugin>& modulePlugins();

}  // namespace host::plugins
