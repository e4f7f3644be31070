#pragma once
#include <QString>
#include <QStringList>

namespace engine {

// What the host hands the engine: the data folder (relative paths resolve against the
// program's folder), the app module inside it and the entry-point arguments.
struct EngineProject {
    QString dataFolder = QStringLiteral("data");
    QString assetsFolder = QStringLiteral("assets");
    QString icuDataFile = QStringLiteral("icudtl.dat");
    QString appModule = QStringLiteral("app.so");
    QStringList entrypointArguments;

    // Absolute path of the app module.
    QString appModulePath() const;
    // The same, with relative folders resolved against `programFolder`.
    QString appModulePath(const QString& programFolder) const;
};

}  // namespace engine
