/*
 * Takes the app module from a file path to a running entry point. load() must succeed before
 * start(), which otherwise does nothing; a failed load() leaves its reason in error_. The running
 * engine and the current messenger are shared by the whole process, so a second engine takes them
 * over from the first.
 */
#include "engine/engine.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTimer>
#include <cstdio>

namespace engine {

namespace {
Engine* gRunning = nullptr;
}

QString EngineProject::appModulePath() const { return appModulePath(QCoreApplication::applicationDirPath()); }

QString EngineProject::appModulePath(const QString& programFolder) const {
    const QDir base(programFolder);
    const QString folder = QDir::isAbsolutePath(dataFolder) ? dataFolder : base.filePath(dataFolder);
    // With the default folders and the program in /opt/host this gives /opt/host/data/app.so.
    return QDir(folder).filePath(appModule);
}

Engine::Engine(EngineProject project, QObject* parent) : QObject(parent), project_(std::move(project)) {
    messenger_.makeCurrent();
}

Engine::~Engine() {
    // Another engine may have started since; its pointer must survive this one's end.
    if (gRunning == this) gRunning = nullptr;
}

bool Engine::load() {
    const QString path = project_.appModulePath();
    if (!QFileInfo::exists(path)) {
        error_ = QStringLiteral("app module not found: %1").arg(path);
        std::fprintf(stderr, "engine: %s\n", qPrintable(error_));
        return false;
    }
    library_.setFileName(path);
    // Every symbol is bound at load: a module with a missing symbol fails here with a clear
    // error instead of ending the process at its first call.
    library_.setLoadHints(QLibrary::ExportExternalSymbolsHint | QLibrary::ResolveAllSymbolsHint);
    if (!library_.load()) {
        error_ = QStringLiteral("app module could not be loaded: %1").arg(library_.errorString());
        std::fprintf(stderr, "engine: %s\n", qPrintable(error_));
        return false;
    }
    entry_ = reinterpret_cast<AppEntryFn>(library_.resolve(kAppEntryPoint));
    if (!entry_) {
        error_ = QStringLiteral("app module has no entry point %1").arg(QLatin1String(kAppEntryPoint));
        std::fprintf(stderr, "engine: %s\n", qPrintable(error_));
        return false;
    }
    return true;
}

void Engine::start() {
    if (!entry_) return;
    // With this engine as context, the call is dropped if the engine is destroyed before the loop
    // reaches it.
    QTimer::singleShot(0, this, [this] {
        gRunning = this;
        // An engine built after this one may have made its own messenger current.
        messenger_.makeCurrent();
        emit entryReturned(entry_(this));
    });
}

QWidget* Engine::createPlatformView(const QString& viewType, const QVariantMap& params, QWidget* parent) {
    return views_.create(viewType, params, parent);
}

Engine* Engine::running() { return gRunning; }

}  // namespace engine
