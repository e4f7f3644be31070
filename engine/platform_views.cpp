#include "engine/platform_views.h"

#include <QDebug>
#include <QWidget>

namespace engine {

void PlatformViews::registerFactory(const QString& viewType, PlatformViewFactory factory) {
    factories_.insert(viewType, std::move(factory));
}

QWidget* PlatformViews::create(const QString& viewType, const QVariantMap& params, QWidget* parent) const {
    const auto it = factories_.constFind(viewType);
    if (it == factories_.constEnd()) {
        qWarning().noquote() << "[platform-view] no factory for" << viewType;
        return nullptr;
    }
    // A copy runs: a stand-in factory that loads its plug-in replaces its own entry while it
    // runs, which would destroy the function being called.
    const PlatformViewFactory factory = it.value();
    return factory(params, parent);
}

}  // namespace engine
