#include "app/shell/module_loader.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>
#include <exception>

#include "app/core/app_scope.h"
#include "app/core/module_registry.h"
#include "app/helpers/screen_registry.h"
#include "app/shell/routes.h"
#include "app/shell/shell_log.h"

namespace {

using EntryPoint = void (*)(ModuleRegistry*);

QByteArray entryName(const QString& module) { return "pelskora_module_register_" + module.toLatin1(); }

}  // namespace

QString ModuleLoader::defaultDirectory() {
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("data/modules"));
}

ModuleLoader::ModuleLoader(QList<ModuleDeclaration> declarations, QString directory)
    : declarations_(std::move(declarations)), directory_(std::move(directory)) {}

// Deleting a QLibrary leaves its library loaded: its code backs stores and pages that live to
// the end of the program.
ModuleLoader::~ModuleLoader() { qDeleteAll(libraries_); }

void ModuleLoader::install() {
    const std::shared_ptr<ModuleLoader> self = shared_from_this();
    for (const ModuleDeclaration& module : declarations_) {
        if (module.onStartRoad) continue;
        const QString name = module.name;
        Routes::addLazyRoutes(module.routes, [self, name](const QString&) { return self->load(name); });
        for (const QString& store : module.stores)
            AppScope::registerDefaultLoader(store, [self, name] { self->load(name); });
    }
}

const ModuleDeclaration* ModuleLoader::find(const QString& module) const {
    for (const ModuleDeclaration& d : declarations_)
        if (d.name == module) return &d;
    return nullptr;
}

QString ModuleLoader::moduleOfRoute(const QString& route) const {
    for (const ModuleDeclaration& d : declarations_)
        if (!d.onStartRoad && d.routes.contains(route)) return d.name;
    return {};
}

QString ModuleLoader::load(const QString& module) {
    if (loaded_.contains(module)) return {};
    const ModuleDeclaration* declaration = find(module);
    if (!declaration) return QStringLiteral("no module is named \"%1\"").arg(module);
    if (declaration->onStartRoad) return {};  // part of the app library
    if (loading_.contains(module)) return QStringLiteral("the module %1 depends on itself").arg(module);
    loading_.insert(module);
    QString failure;
    for (const QString& dependency : declaration->depends) {
        const QString reason = load(dependency);
        if (!reason.isEmpty()) {
            failure = QStringLiteral("%1 (needed by the module %2)").arg(reason, module);
            break;
        }
    }
    if (failure.isEmpty()) failure = loadLibrary(*declaration);
    loading_.remove(module);
    if (!failure.isEmpty()) {
        qCWarning(lcShell).noquote() << "[modules] the module" << module << "could not be loaded:" << failure;
        return failure;
    }
    loaded_.insert(module);
    qCInfo(lcShell).noquote() << "[modules] loaded" << module;
    return {};
}

QString ModuleLoader::loadLibrary(const ModuleDeclaration& module) {
    auto library = std::make_unique<QLibrary>(QDir(directory_).filePath(module.name));
    // Every symbol bound now: a library that does not fit this app fails here, with the reason,
    // instead of at the first call into it.
    library->setLoadHints(QLibrary::ResolveAllSymbolsHint);
    if (!library->load()) return QStringLiteral("the library of the module %1 could not be loaded: %2").arg(module.name, library->errorString());
    const auto entry = reinterpret_cast<EntryPoint>(library->resolve(entryName(module.name).constData()));
    if (!entry) {
        library->unload();
        return QStringLiteral("the library of the module %1 has no entry point %2").arg(module.name, QString::fromLatin1(entryName(module.name)));
    }
    try {
        registerLoaded(module, entry);
    } catch (const std::exception& e) {
        return QStringLiteral("the module %1 failed to register: %2").arg(module.name, QString::fromLocal8Bit(e.what()));
    }
    libraries_.append(library.release());
    return {};
}

void ModuleLoader::registerLoaded(const ModuleDeclaration& module, EntryPoint entry) {
    // The start-up sequence ran long ago: a background step such a module fills starts now.
    StartupSteps steps;
    ModuleRegistry registry(steps);
    entry(&registry);
    Routes::addRows(registry.routes());
    ScreenRegistry::addEntries(registry.screens());
    for (const StartupSteps::Background& task : steps.postFirstFrame) {
        if (!task.start) continue;
        qCWarning(lcShell).noquote() << "[modules]" << module.name << "filled the background step" << task.name
                                     << "and is not on the start road: it starts now";
        task.start();
    }
    for (const RouteRow& row : registry.routes()) {
        if (!module.routes.contains(row.name))
            qCWarning(lcShell).noquote() << "[modules]" << module.name << "registered the route" << row.name
                                         << "that its app_module() does not declare: it opens only once the module is loaded";
    }
}
