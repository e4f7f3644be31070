/*
 * Gives one plug-in access to the host's services through pointers it does not own. Handler and
 * stream requests go straight to the messenger, which must not be null.
 */
#include "engine/plugin_registrar.h"

namespace engine {

PluginRegistrar::PluginRegistrar(QString pluginName, Messenger* messenger, PlatformViews* views, QWidget* window)
    : pluginName_(std::move(pluginName)), messenger_(messenger), views_(views), window_(window) {}

void PluginRegistrar::setMethodHandler(const QString& channel, MethodHandler handler) const {
    messenger_->setMethodHandler(channel, std::move(handler));
}

EventStream* PluginRegistrar::eventStream(const QString& name) const { return messenger_->eventStream(name); }

}  // namespace engine
