#pragma once
#include <QObject>
#include <QLibrary>
#include <QStringList>
#include <memory>

#include "engine/engine_export.h"
#include "engine/engine_project.h"
#include "engine/messenger.h"
#include "engine/platform_views.h"

class QWidget;

namespace engine {

class EngineView;

// The name the app module exports; it receives the running engine.
inline constexpr const char* kAppEntryPoint = "pelskora_app_entry";
using AppEntryFn = int (*)(class Engine*);

// Loads the app module, owns the messenger and the platform-view registry, and runs the app's
// entry point on the UI thread once the host has registered its plug-ins.
class ENGINE_EXPORT Engine : public QObject {
    Q_OBJECT
public:
    explicit Engine(EngineProject project, QObject* parent = nullptr);
    ~Engine() override;

    // Loads the module and resolves its entry point. False (with a line on stderr) when the
    // module or the symbol is missing.
    bool load();
    // Schedules the entry point for the next turn of the event loop.
    void start();
    bool isLoaded() const { return entry_ != nullptr; }
    QString lastError() const { return error_; }

    const EngineProject& project() const { return project_; }
    QStringList arguments() const { return project_.entrypointArguments; }
    Messenger* messenger() { return &messenger_; }
    PlatformViews* platformViews() { return &views_; }

    // The view the app draws into; set by the view controller.
    EngineView* view() const { return view_; }
    void setView(EngineView* view) { view_ = view; }

    // Lets the app create a native view registered by a plug-in.
    QWidget* createPlatformView(const QString& viewType, const QVariantMap& params, QWidget* parent);

    // For the app module: the engine that called its entry point.
    static Engine* running();

signals:
    // The app's entry point returned (its code is passed along).
    void entryReturned(int code);

private:
    EngineProject project_;
    Messenger messenger_;
    PlatformViews views_;
    QLibrary library_;
    AppEntryFn entry_ = nullptr;
    EngineView* view_ = nullptr;
    QString error_;
};

}  // namespace engine
