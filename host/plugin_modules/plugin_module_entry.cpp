// The entry point of each plug-in module (media, PDF, speech): registers the named plug-in of the
// module. The module is loaded at the first use of one of its plug-ins (host/plugins/lazy_plugin.h),
// so its Qt libraries stay out of the program's start-up.
#include <QtGlobal>
#include <cstring>

#include "engine/plugin_registrar.h"
#include "host/plugin_modules/module_plugins.h"

extern "C" Q_DECL_EXPORT void pelskora_plugin_register(const engine::PluginRegistrar* registrar, const char* plugin) {
    for (const host::plugins::ModulePlugin& entry : host::plugins::modulePlugins())
        if (std::strcmp(entry.name, plugin) == 0) entry.registerWith(*registrar);
}
