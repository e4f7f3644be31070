#include "host/plugin_modules/module_plugins.h"
#include "host/plugins/pdf_view/pdf_view_plugin.h"

namespace host::plugins {

const std::vector<ModulePlugin>& modulePlugins() {
    static const std::vector<ModulePlugin> plugins{{"pdf_view", &PdfViewPlugin::registerWith}};
    return plugins;
}

}  // namespace host::plugins
