#include "host/src/register_all_plugins.h"

#include <functional>

#include "engine/engine.h"
#include "engine/plugin_registrar.h"
#include "host/plugins/app_links/app_links_plugin.h"
#include "host/plugins/audio_player/audio_player_plugin.h"
#include "host/plugins/audio_recorder/audio_recorder_plugin.h"
#include "host/plugins/auto_updater/auto_updater_plugin.h"
#include "host/plugins/battery/battery_plugin.h"
#include "host/plugins/connectivity/connectivity_plugin.h"
#include "host/plugins/file_selector/file_selector_plugin.h"
#include "host/plugins/firebase_core/firebase_core_plugin.h"
#include "host/plugins/firebase_remote_config/remote_config_plugin.h"
#include "host/plugins/inapp_webview/inapp_webview_plugin.h"
#include "host/plugins/local_auth/local_auth_plugin.h"
#include "host/plugins/local_notifications/local_notifications_plugin.h"
#include "host/plugins/pdf_view/pdf_view_plugin.h"
#include "host/plugins/permissions/permissions_plugin.h"
#include "host/plugins/screen_info/screen_info_plugin.h"
#include "host/plugins/secure_storage/secure_storage_plugin.h"
#include "host/plugins/share/share_plugin.h"
#include "host/plugins/speech_to_text/speech_to_text_plugin.h"
#include "host/plugins/tts/tts_plugin.h"
#include "host/plugins/url_launcher/url_launcher_plugin.h"
#include "host/plugins/video_player/video_player_plugin.h"
#include "host/plugins/webview/webview_plugin.h"
#include "host/plugins/window_manager/window_manager_plugin.h"

namespace host {

namespace {

using Register = std::function<void(const engine::PluginRegistrar&, const engine::Engine&)>;

struct PluginEntry {
    const char* name;
    Register registerWith;
};

template <typename Plugin>
Register simple() {
    return [](const engine::PluginRegistrar& registrar, const engine::Engine&) { Plugin::registerWith(registrar); };
}

// The fixed registration order.
const std::vector<PluginEntry>& pluginTable() {
    using namespace host::plugins;
    static const std::vector<PluginEntry> table{
        {"app_links",
         [](const engine::PluginRegistrar& r, const engine::Engine& e) { AppLinksPlugin::registerWith(r, e.arguments()); }},
        {"audio_player", simple<AudioPlayerPlugin>()},
        {"auto_updater", simple<AutoUpdaterPlugin>()},
        {"battery", simple<BatteryPlugin>()},
        {"connectivity", simple<ConnectivityPlugin>()},
        {"file_selector", simple<FileSelectorPlugin>()},
        {"firebase_core", simple<FirebaseCorePlugin>()},
        {"firebase_remote_config", simple<RemoteConfigPlugin>()},
        {"inapp_webview", simple<InAppWebViewPlugin>()},
        {"secure_storage", simple<SecureStoragePlugin>()},
        {"tts", simple<TtsPlugin>()},
        {"local_auth", simple<LocalAuthPlugin>()},
        {"local_notifications", simple<LocalNotificationsPlugin>()},
        {"permissions", simple<PermissionsPlugin>()},
        {"audio_recorder", simple<AudioRecorderPlugin>()},
        {"screen_info", simple<ScreenInfoPlugin>()},
        {"share", simple<SharePlugin>()},
        {"speech_to_text", simple<SpeechToTextPlugin>()},
        {"pdf_view", simple<PdfViewPlugin>()},
        {"url_launcher", simple<UrlLauncherPlugin>()},
        {"video_player", simple<VideoPlayerPlugin>()},
        {"webview", simple<WebViewPlugin>()},
        {"window_manager", simple<WindowManagerPlugin>()},
    };
    return table;
}

}  // namespace

QStringList pluginOrder() {
    QStringList names;
    for (const PluginEntry& entry : pluginTable()) names << QString::fromLatin1(entry.name);
    return names;
}

void RegisterAllPlugins(engine::Engine& engine, QWidget* window) {
    for (const PluginEntry& entry : pluginTable()) {
        engine::PluginRegistrar registrar(QString::fromLatin1(entry.name), engine.messenger(), engine.platformViews(), window);
        entry.registerWith(registrar, engine);
    }
}

}  // namespace host
