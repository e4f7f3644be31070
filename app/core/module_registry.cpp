#include "app/core/module_registry.h"

ModuleRegistry::ModuleRegistry(StartupSteps& steps) : steps_(steps) {
    if (steps_.postFirstFrame.isEmpty()) {
        for (const QString& name : standardBackgroundOrder()) steps_.postFirstFrame.append({name, {}});
    }
}

void ModuleRegistry::addRoutes(const QList<RouteRow>& rows) { routes_ += rows; }

void ModuleRegistry::addBackgroundTask(const QString& name, std::function<void()> start) {
    for (StartupSteps::Background& entry : steps_.postFirstFrame) {
        if (entry.name == name) {
            entry.start = std::move(start);
            return;
        }
    }
    steps_.postFirstFrame.append({name, std::move(start)});
}

void ModuleRegistry::addScreens(const QMap<QString, ScreenRegistryEntry>& entries) {
    for (auto it = entries.cbegin(); it != entries.cend(); ++it) screens_.insert(it.key(), it.value());
}

QStringList ModuleRegistry::unfilledBackgroundTasks() const {
    QStringList names;
    for (const StartupSteps::Background& entry : steps_.postFirstFrame)
        if (!entry.start) names.append(entry.name);
    return names;
}
