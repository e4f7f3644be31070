#include "host/src/register_all_plugins.h"

#include <functional>

#include "engine/channel_names.h"
#include "engine/engine.h"
#include "engine/plugin_registrar.h"
#include "host/plugins/app_links/app_links_plugin.h"
#include "host/plugins/auto_updater/auto_updater_plugin.h"
#include "host/plugins/battery/battery_plugin.h"
#include "host/plugins/connectivity/connectivity_plugin.h"
#include "host/plugins/file_selector/file_selector_plugin.h"
#include "host/plugins/firebase_core/firebase_core_plugin.h"
#include "host/plugins/firebase_remote_config/remote_config_plugin.h"
#include "host/plugins/inapp_webview/inapp_webview_plugin.h"
#include "host/plugins/lazy_plugin.h"
#include "host/plugins/local_auth/local_auth_plugin.h"
#include "host/plugins/local_notifications/local_notifications_plugin.h"
#include "host/plugins/permissions/permissions_plugin.h"
#include "host/plugins/screen_info/screen_info_plugin.h"
#include "host/plugins/share/share_plugin.h"
#include "host/plugins/speech_to_text/speech_to_text_plugin.h"
#include "host/plugins/url_launcher/url_launcher_plugin.h"
#include "host/plugins/webview/webview_plugin.h"
#include "host/plugins/wakelock/wake_lock_plugin.h"
#include "host/plugins/window_manager/window_manager_plugin.h"

namespace host {

namespace {

using Register = std::function<void(const engine::PluginRegistrar&, const engine::Engine&)>;

// The name goes to the registrar and into pluginOrder(); the function does the actual registration
// and is given the engine as well, for entries that need more than the registrar offers.
struct PluginEntry {
    const char* name;
    Register registerWith;
};

// Adapts a class whose static registerWith takes just the registrar to the table's signature; the
// engine is ignored.
template <typename Plugin>
Register simple() {
    return [](const engine::PluginRegistrar& registrar, const engine::Engine&) { Plugin::registerWith(registrar); };
}

// A plug-in of a module loaded at its first use: media, PDF, speech and the credential store bring
// large libraries (codecs, D-Bus) that the first screen never needs.
Register fromModule(const char* module, const char* plugin, const char* channel, const char* eventChannel,
                    const char* viewType = nullptr) {
    // The capture copies the pointers, not the texts, so the arguments must outlive the table:
    // pass literals or constants, never the data of a temporary string. A null eventChannel or
    // viewType stands for a plug-in without one, as with secure_storage.
    return [=](const engine::PluginRegistrar& registrar, const engine::Engine&) {
        host::plugins::registerLazyPlugin(registrar,
                                          host::plugins::pluginInModule(module, plugin, channel, eventChannel, viewType));
    };
}

// The fixed registration order.
const std::vector<PluginEntry>& pluginTable() {
    using namespace host::plugins;
    using namespace engine::channels;
    // Built once, at the first call, and shared by later ones. The order of the entries is the
    // order of registration, so a new entry's place matters.
    static const std::vector<PluginEntry> table{
        {"app_links",
         [](const engine::PluginRegistrar& r, const engine::Engine& e) { AppLinksPlugin::registerWith(r, e.arguments()); }},
        {"audio_player", fromModule("pelskora_media", "audio_player", kAudioPlayer, kAudioPlayerEvents)},
        {"auto_updater", simple<AutoUpdaterPlugin>()},
        {"battery", simple<BatteryPlugin>()},
        {"connectivity", simple<ConnectivityPlugin>()},
        {"file_selector", simple<FileSelectorPlugin>()},
        {"firebase_core", simple<FirebaseCorePlugin>()},
        {"firebase_remote_config", simple<RemoteConfigPlugin>()},
        {"inapp_webview", simple<InAppWebViewPlugin>()},
        {"secure_storage", fromModule("pelskora_keychain", "secure_storage", kSecureStorage, nullptr)},
        {"tts", fromModule("pelskora_speech", "tts", kTextToSpeech, kTextToSpeechEvents)},
        {"local_auth", simple<LocalAuthPlugin>()},
        {"local_notifications", simple<LocalNotificationsPlugin>()},
        {"permissions", simple<PermissionsPlugin>()},
        {"audio_recorder", fromModule("pelskora_media", "audio_recorder", kAudioRecorder, kAudioRecorderEvents)},
        {"screen_info", simple<ScreenInfoPlugin>()},
        {"share", simple<SharePlugin>()},
        {"speech_to_text", simple<SpeechToTextPlugin>()},
        {"pdf_view", fromModule("pelskora_pdf", "pdf_view", kPdfView, kPdfViewEvents, engine::views::kPdfView)},
        {"url_launcher", simple<UrlLauncherPlugin>()},
        {"video_player",
         fromModule("pelskora_media", "video_player", kVideoPlayer, kVideoPlayerEvents, engine::views::kVideoPlayer)},
        {"webview", simple<WebViewPlugin>()},
        // The screen wake lock belongs to the window: it registers with it, keeping the order.
        {"window_manager",
         [](const engine::PluginRegistrar& r, const engine::Engine&) {
             // Both use the registrar named "window_manager", so the wake lock has no name of its
             // own in pluginOrder().
             WindowManagerPlugin::registerWith(r);
             WakeLockPlugin::registerWith(r);
         }},
    };
    return table;
}

}  // namespace

// Needs no engine or window: it reads the names and registers nothing.
QStringList pluginOrder() {
    QStringList names;
    for (const PluginEntry& entry : pluginTable()) names << QString::fromLatin1(entry.name);
    return names;
}

// Called while the window is being created, before the engine's view is put into it. The engine
// must already exist, since its messenger and platform views are handed to the plug-ins.
void RegisterAllPlugins(engine::Engine& engine, QWidget* window) {
    for (const PluginEntry& entry : pluginTable()) {
        // The registrar lives for one turn of the loop, so a plug-in has to take what it needs
        // during registration, as WindowManagerPlugin does with the messenger, the window and its
        // event stream, and must not keep a reference to the registrar itself.
        engine::PluginRegistrar registrar(QString::fromLatin1(entry.name), engine.messenger(), engine.platformViews(), window);
        entry.registerWith(registrar, engine);
    }
}

}  // namespace host
