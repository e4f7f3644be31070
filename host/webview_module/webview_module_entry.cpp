// The web-view module's entry point. QtWebEngine is large to load, so the program keeps it
// out of its start-up and loads this module when the app first uses a web view.
#include <QtGlobal>

#include "engine/plugin_registrar.h"
#include "host/webview_module/web_view_host.h"

namespace {

// A web view draws its page through a Qt Quick scene inside the window. With the scene on the
// GPU, the first page shown makes Qt destroy and re-create the whole top-level window for an
// OpenGL surface; the window then lost its picture (black but for a control or two, or the
// meeting's page blank after its Leave question) wherever the new surface and the web engine's
// context did not agree, and a window without OpenGL could not take the page at all. Drawn in
// software, the scene paints into the window's own surface: the window stays the one it was.
// A backend chosen from outside (the environment) is kept.
void drawWebScenesInSoftware() {
    if (!qEnvironmentVariableIsSet("QT_QUICK_BACKEND")) qputenv("QT_QUICK_BACKEND", "software");
}

}  // namespace

extern "C" Q_DECL_EXPORT void pelskora_webview_register(const engine::PluginRegistrar* registrar, const char* viewType,
                                                          const char* channel, const char* eventChannel) {
    drawWebScenesInSoftware();
    new host::plugins::WebViewHost(*registrar, viewType, channel, eventChannel);
}
