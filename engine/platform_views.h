#pragma once
#include <QHash>
#include <QVariantMap>
#include <functional>

#include "engine/engine_export.h"

class QWidget;

namespace engine {

// Makes a native view (web view, video, PDF) for the app from the creation parameters.
using PlatformViewFactory = std::function<QWidget*(const QVariantMap& params, QWidget* parent)>;

class ENGINE_EXPORT PlatformViews {
public:
    void registerFactory(const QString& viewType, PlatformViewFactory factory);
    bool has(const QString& viewType) const { return factories_.contains(viewType); }
    // Null (with a log line) when no factory is registered under the name.
    QWidget* create(const QString& viewType, const QVariantMap& params, QWidget* parent) const;

private:
    QHash<QString, PlatformViewFactory> factories_;
};

}  // namespace engine
