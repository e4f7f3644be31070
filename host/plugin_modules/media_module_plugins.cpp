#include "host/plugin_modules/module_plugins.h"
#include "host/plugins/audio_player/audio_player_plugin.h"
#include "host/plugins/audio_recorder/audio_recorder_plugin.h"
#include "host/plugins/video_player/video_player_plugin.h"

namespace host::plugins {

const std::vector<ModulePlugin>& modulePlugins() {
    static const std::vector<ModulePlugin> plugins{{"audio_player", &AudioPlayerPlugin::registerWith},
                                                   {"audio_recorder", &AudioRecorderPlugin::registerWith},
                                                   {"video_player", &VideoPlayerPlugin::registerWith}};
    return plugins;
}

}  // namespace host::plugins
