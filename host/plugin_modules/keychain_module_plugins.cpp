#include "host/plugin_modules/module_plugins.h"
#include "host/plugins/secure_storage/secure_storage_plugin.h"

namespace host::plugins {

const std::vector<ModulePlugin>& modulePlugins() {
    static const std::vector<ModulePlugin> plugins{{"secure_storage", &SecureStoragePlugin::registerWith}};
    return plugins;
}

}  // namespace host::plugins
