#include "host/src/register_all_plugins.h"

#include "engine/engine.h"
#include "engine/plugin_registrar.h"

namespace host {

QStringList pluginOrder() { return {}; }

void RegisterAllPlugins(engine::Engine& engine, QWidget* window) {
    for (const QString& name : pluginOrder()) {
        engine::PluginRegistrar registrar(name, engine.messenger(), engine.platformViews(), window);
        Q_UNUSED(registrar);
    }
}

}  // namespace host
