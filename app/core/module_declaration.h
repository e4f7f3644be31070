#pragma once
#include "app/core/app_export.h"
#include <QList>
#include <QString>
#include <QStringList>

// What the build knows of a feature module without loading it (its `app_module()` call): the
// modules it depends on, and, for a module off the start road, the route names and the store
// names that load it on first use.
struct APP_EXPORT ModuleDeclaration {
    QString name;
    QStringList depends;   // the modules it links, direct ones only
    QStringList routes;    // route names it registers (declared for the modules loaded on use)
    QStringList stores;    // store names whose first lookup loads it (one it replaces elsewhere)
    bool onStartRoad = true;  // part of the app library; false: a library of its own, loaded on use
};

// Every feature module of the program in dependency order (written by the build).
APP_EXPORT QList<ModuleDeclaration> declaredModules();
