#include "host/plugins/lazy_plugin.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QHash>
#include <QLibrary>
#include <memory>

#include "engine/messenger.h"
#include "engine/platform_views.h"
#include "engine/plugin_registrar.h"
#include "host/plugins/method_table.h"

namespace host::plugins {

namespace {

// Holds its own copy of the registrar, as loading happens long after registerLazyPlugin has
// returned.
struct LazyState {
    engine::PluginRegistrar registrar;
    LazyPlugin plugin;
    bool loaded = false;

    // Replaces the stand-ins with the module's registrations; false without the module.
    bool load() {
        // Set only on success, so a failed load is tried again at the next request, while a loaded
        // module is not registered twice.
        if (!loaded) loaded = plugin.load(registrar);
        return loaded;
    }
};

// Takes state and call by value so that they live in the coroutine frame while it is suspended.
QCoro::Task<QVariant> forward(std::shared_ptr<LazyState> state, engine::MethodCall call) {
    if (!state->load()) throw unavailable(QStringLiteral("this feature is not available in this build"));
    QCoro::Task<QVariant> task = state->registrar.messenger()->invoke(QString::fromLatin1(state->plugin.channel),
                                                                      call.method, call.arguments);
    QVariant result = co_await std::move(task);
    co_return result;
}

using RegisterFn = void (*)(const engine::PluginRegistrar*, const char*);

}  // namespace

void* moduleSymbol(const char* name, const char* symbol) {
    // Failures are cached as null too, so the warning appears once per module and symbol, and a
    // module added later is not found until a restart. There is no lock: callers must stay on one
    // thread.
    static QHash<QString, void*> resolved;
    const QString key = QLatin1String(name) + QLatin1Char('/') + QLatin1String(symbol);
    if (const auto it = resolved.constFind(key); it != resolved.constEnd()) return it.value();
    QLibrary library(QDir(QCoreApplication::applicationDirPath()).filePath(QLatin1String(name)));
    // Resolves all symbols at load time, so a module with an unresolved one fails here rather than
    // in the middle of a later call.
    library.setLoadHints(QLibrary::ResolveAllSymbolsHint);
    void* address = reinterpret_cast<void*>(library.resolve(symbol));
    if (!address) qWarning().noquote() << "[plugins] the module" << name << "is missing:" << library.errorString();
    // The address stays valid after the local QLibrary is destroyed, since its destructor does not
    // unload the library.
    resolved.insert(key, address);
    return address;
}

void registerLazyPlugin(const engine::PluginRegistrar& registrar, LazyPlugin plugin) {
    auto state = std::make_shared<LazyState>(LazyState{registrar, std::move(plugin)});
    if (state->plugin.eventChannel) registrar.eventStream(QString::fromLatin1(state->plugin.eventChannel));
    if (state->plugin.viewType) {
        registrar.platformViews()->registerFactory(QString::fromLatin1(state->plugin.viewType),
                                                   [state](const QVariantMap& params, QWidget* parent) -> QWidget* {
                                                       if (!state->load()) return nullptr;
                                                       return state->registrar.platformViews()->create(
                                                           QString::fromLatin1(state->plugin.viewType), params, parent);
                                                   });
    }
    registrar.setMethodHandler(QString::fromLatin1(state->plugin.channel),
                               [state](engine::MethodCall call) { return forward(state, std::move(call)); });
}

LazyPlugin pluginInModule(const char* module, const char* plugin, const char* channel, const char* eventChannel,
                          const char* viewType) {
    // The lambda keeps the bare pointers, not copies of the text, so module and plugin must
    // outlive it, as string literals do.
    return LazyPlugin{channel, eventChannel, viewType, [module, plugin](const engine::PluginRegistrar& registrar) {
                          // The cast is unchecked: the exported function must have exactly the
                          // RegisterFn signature.
                          const auto entry = reinterpret_cast<RegisterFn>(moduleSymbol(module, "pelskora_plugin_register"));
                          if (!entry) return false;
                          entry(&registrar, plugin);
                          return true;
                      }};
}

}  // namespace host::plugins
