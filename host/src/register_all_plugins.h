#pragma once
#include <QStringList>

class QWidget;
namespace engine { class Engine; }

namespace host {

// Registers the host's plug-ins with the engine, in their fixed order.
void RegisterAllPlugins(engine::Engine& engine, QWidget* window);

// The plug-in names in registration order.
QStringList pluginOrder();

}  // namespace host
