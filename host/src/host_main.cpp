#include "host/src/host_main.h"

#include <QApplication>

#include "engine/engine_project.h"
#include "host/src/allocator_arenas.h"
#include "host/plugins/webview/shared_gl_context.h"
#include "host/src/engine_window.h"
#include "host/src/first_frame_report.h"
#include "host/src/url_scheme_registration.h"

#if defined(Q_OS_WIN)
#include "host/platform/windows/win32_host.h"
#elif defined(Q_OS_LINUX)
#include "host/platform/linux/app_module_preload.h"
#include "host/platform/linux/font_config_warm_up.h"
#include "host/platform/linux/session_bus_warm_up.h"
#endif

namespace host {

namespace {

// The process arguments after the program path, as the app receives them. Read before
// QApplication takes its own options out of argv: every argument belongs to the app.
QStringList entrypointArguments(int argc, char** argv) {
    QStringList args;
#if defined(Q_OS_WIN)
    Q_UNUSED(argc);
    Q_UNUSED(argv);
    for (const std::string& arg : win32::CommandLineToUtf8Args()) args << QString::fromStdString(arg);
#else
    for (int i = 1; i < argc; ++i) args << QString::fromLocal8Bit(argv[i]);
#endif
    return args;
}

}  // namespace

int HostMain(int argc, char** argv) {
    FirstFrameReport::markProcessStart();
    limitAllocatorArenas();
#if defined(Q_OS_WIN)
    win32::AttachConsoleIfAny();
#endif
    const QStringList arguments = entrypointArguments(argc, argv);
    engine::EngineProject project;
    project.dataFolder = QStringLiteral("data");
    project.entrypointArguments = arguments;
#if defined(Q_OS_LINUX)
    const FontConfigWarmUp fonts;
    const AppModulePreload appModule(project);
#endif
    QApplication::setApplicationName(QStringLiteral("pelskora_lms"));
    QApplication::setOrganizationName(QStringLiteral("pelskora"));
    // The release number without its build suffix: what the drawer and the about page show.
    QApplication::setApplicationVersion(QStringLiteral(PELSKORA_APP_VERSION).section(QLatin1Char('+'), 0, 0));
    plugins::leaveGlOutUnlessAsked();
    // No Qt::AA_ShareOpenGLContexts here: it makes Qt create a GL context with the application,
    // which loads the whole GL stack into every start. The web-view module creates the shared
    // context when it is first loaded, if its scenes draw with OpenGL
    // (host/plugins/webview/shared_gl_context.h).
    QApplication app(argc, argv);
#if defined(Q_OS_LINUX)
    const SessionBusWarmUp sessionBus;
#endif

    // No single-instance check: every start, also one opening a link, is a process with its own
    // window, and its link is its first argument.
    RegisterUrlScheme();
#if defined(Q_OS_WIN)
    const bool com = win32::InitializeComSta();
#endif

    auto window = std::make_unique<EngineWindow>(project);
    if (!window->Create(QStringLiteral("pelskora_lms"), QPoint(10, 10), QSize(1280, 720))) {
        window.reset();
        return 1;
    }
    window->SetQuitOnClose(true);
    app.exec();
#if defined(Q_OS_WIN)
    if (com) win32::UninitializeCom();
#endif
    window.reset();
    return 0;
}

}  // namespace host
