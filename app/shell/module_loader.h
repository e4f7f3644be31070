#pragma once
#include "app/core/app_export.h"
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <memory>

#include "app/core/module_declaration.h"

class ModuleRegistry;
class QLibrary;

// Loads the feature modules that are not on the start road, each a library of its own in the
// modules folder beside the app library, when one of its routes is first opened or one of its
// declared stores first looked up. Qt's library loader finds the file (name.so, name.dll …); the
// library exports "pelskora_module_register_<name>", which runs the module's registration.
// A module is loaded after the modules it depends on, once, and never unloaded; a library that is
// missing, cannot be loaded or lacks its entry point is logged and its routes open the error page
// with the reason, so nothing crashes.
class APP_EXPORT ModuleLoader : public std::enable_shared_from_this<ModuleLoader> {
public:
    // The folder the program's module libraries are in: "data/modules" beside the program.
    static QString defaultDirectory();

    // A loader for the modules of `declarations` that are off the start road.
    ModuleLoader(QList<ModuleDeclaration> declarations, QString directory);
    ~ModuleLoader();

    // Makes the route table and the scopes know the routes and stores of every module off the
    // start road; the first use of one loads its module through this loader (kept alive by them).
    void install();

    // Loads `module` and the modules it depends on, unless done; "" when it is loaded, else the
    // reason it is not.
    QString load(const QString& module);
    bool isLoaded(const QString& module) const { return loaded_.contains(module); }
    // The module that declares `route` ("" when none off the start road does).
    QString moduleOfRoute(const QString& route) const;

private:
    const ModuleDeclaration* find(const QString& module) const;
    QString loadLibrary(const ModuleDeclaration& module);
    void registerLoaded(const ModuleDeclaration& module, void (*entry)(ModuleRegistry*));

    QList<ModuleDeclaration> declarations_;
    QString directory_;
    QSet<QString> loaded_;
    QSet<QString> loading_;
    QList<QLibrary*> libraries_;
};
