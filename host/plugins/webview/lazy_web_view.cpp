#include "host/plugins/webview/lazy_web_view.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QLibrary>

#include "engine/messenger.h"
#include "engine/platform_views.h"
#include "engine/plugin_registrar.h"
#include "host/plugins/method_table.h"
#include "host/plugins/webview/shared_gl_context.h"

namespace host::plugins {

namespace {

using RegisterFn = void (*)(const engine::PluginRegistrar*, const char*, const char*, const char*);

RegisterFn moduleEntry() {
    static RegisterFn entry = nullptr;
    static bool tried = false;
    if (tried) return entry;
    tried = true;
    ensureSharedGlContext();  // QtWebEngine looks for it as it loads
    QLibrary library(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("pelskora_webview")));
    library.setLoadHints(QLibrary::ResolveAllSymbolsHint);
    entry = reinterpret_cast<RegisterFn>(library.resolve("pelskora_webview_register"));
    if (!entry) qWarning().noquote() << "[webview] the web-view module is missing:" << library.errorString();
    return entry;
}

struct LazyView {
    engine::PluginRegistrar registrar;
    const char* viewType;
    const char* channel;
    const char* eventChannel;
    bool loaded = false;

    // Replaces the stand-ins with the module's registrations; false without the module.
    bool load() {
        if (loaded) return true;
        const RegisterFn entry = moduleEntry();
        if (!entry) return false;
        entry(&registrar, viewType, channel, eventChannel);
        loaded = true;
        return true;
    }
};

QCoro::Task<QVariant> forward(std::shared_ptr<LazyView> view, engine::MethodCall call) {
    if (!view->load()) throw unavailable(QStringLiteral("web views are not available in this build"));
    QCoro::Task<QVariant> task = view->registrar.messenger()->invoke(QString::fromLatin1(view->channel), call.method,
                                                                     call.arguments);
    QVariant result = co_await std::move(task);
    co_return result;
}

}  // namespace

void registerLazyWebView(const engine::PluginRegistrar& registrar, const char* viewType, const char* channel,
                         const char* eventChannel) {
    auto view = std::make_shared<LazyView>(LazyView{registrar, viewType, channel, eventChannel});
    registrar.eventStream(QString::fromLatin1(eventChannel));
    registrar.platformViews()->registerFactory(QString::fromLatin1(viewType),
                                               [view](const QVariantMap& params, QWidget* parent) -> QWidget* {
                                                   if (!view->load()) return nullptr;
                                                   return view->registrar.platformViews()->create(
                                                       QString::fromLatin1(view->viewType), params, parent);
                                               });
    registrar.setMethodHandler(QString::fromLatin1(channel),
                               [view](engine::MethodCall call) { return forward(view, std::move(call)); });
}

bool loadWebViewModuleForTesting() { return moduleEntry() != nullptr; }

}  // namespace host::plugins
