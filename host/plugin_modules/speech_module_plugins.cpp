#include "host/plugin_modules/module_plugins.h"
#include "host/plugins/tts/tts_plugin.h"

namespace host::plugins {

const std::vector<ModulePlugin>& modulePlugins() {
    static const std::vector<ModulePlugin> plugins{{"tts", &TtsPlugin::registerWith}};
    return plugins;
}

}  // namespace host::plugins
