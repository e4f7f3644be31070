#pragma once
#include <QString>

#include "engine/engine_export.h"
#include "engine/messenger.h"

class QWidget;

namespace engine {

class Engine;
class PlatformViews;

// What a plug-in gets at registration: the messenger to answer channels on, the platform-view
// registry, and the host's top-level window (for dialogs and window management).
class ENGINE_EXPORT PluginRegistrar {
public:
    PluginRegistrar(QString pluginName, Messenger* messenger, PlatformViews* views, QWidget* window);

    const QString& pluginName() const { return pluginName_; }
    Messenger* messenger() const { return messenger_; }
    PlatformViews* platformViews() const { return views_; }
    QWidget* window() const { return window_; }

    void setMethodHandler(const QString& channel, MethodHandler handler) const;
    EventStream* eventStream(const QString& name) const;

private:
    QString pluginName_;
    Messenger* messenger_;
    PlatformViews* views_;
    QWidget* window_;
};

}  // namespace engine
