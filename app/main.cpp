#include <QStringList>

#include "app/core/module_declaration.h"
#include "app/core/module_registry.h"
#include "app/core/task_starter.h"
#include "app/helpers/app_fonts.h"
#include "app/helpers/image_limits.h"
#include "app/helpers/platform_brightness.h"
#include "app/helpers/screen_registry.h"
#include "app/helpers/theme_manager.h"
#include "app/services/storage/sqlite_memory.h"
#include "app/shell/app_startup.h"
#include "app/shell/debug_overlay.h"
#include "app/shell/debug_overlay_controller.h"
#include "app/shell/module_loader.h"
#include "app/shell/gallery_page.h"
#include "app/shell/my_app.h"
#include "app/shell/navigator.h"
#include "app/shell/post_frame_callbacks.h"
#include "app/shell/remote_skin_sync.h"
#include "app/shell/routes.h"
#include "app/shell/terminate_request.h"
#include "engine/channel_names.h"
#include "engine/engine.h"
#include "engine/engine_view.h"
#include "engine/method_channel.h"

namespace app {

namespace {

QCoro::Task<void> invokeChannel(QString channel, QString method, QVariant args = {}) {
    const engine::MethodChannel ch(channel);
    auto task = ch.invoke(std::move(method), std::move(args));
    co_await std::move(task);
}

void openGallery(QWidget* context) {
    Navigator* nav = Navigator::of(context);
    if (!nav) return;
    auto route = std::make_shared<PageRoute>(RouteTransition::platform, std::nullopt, [] { return new GalleryPage; });
    nav->push(route);
}

// The steps that belong to the program itself: the window, Firebase, the theme, the debug
// overlay and the root. The services and the feature modules fill the rest through their
// registrations.
void addShellSteps(StartupSteps& s, engine::Engine& engine) {
    QPointer<engine::EngineView> view = engine.view();
    s.view = [view]() -> QWidget* { return view.data(); };
    s.initWindowManager = [] { return invokeChannel(QString::fromLatin1(engine::channels::kWindowManager), QStringLiteral("ensureInitialized")); };
    // PDF engines and cryptography need no start of their own here: QtPdf lives in the host's
    // PDF plug-in and OpenSSL initialises itself.
    s.initFirebase = [] { return invokeChannel(QString::fromLatin1(engine::channels::kFirebaseCore), QStringLiteral("initializeApp")); };
    s.loadTheme = [] { return ThemeManager::loadTheme(); };
    s.hydrateDebugOverlay = [] { return DebugOverlayController::instance().hydrate(); };
    s.initFirebaseService = [] { return RemoteSkinSync::instance().start(); };
    s.runRoot = [view] {
        if (view) view->setContent(new MyApp);
    };
}

}  // namespace

// Start-up of the app module. Runs on the UI thread once the host has registered its plug-ins;
// the entry-point arguments are not read (links arrive through the app-links plug-in).
int main(engine::Engine& engine, const QStringList& args) {
    Q_UNUSED(args);
    image_limits::install();
    // A request from the system to end the program quits it as closing the window does.
    TerminateRequest::install();
    // Before any store opens its database.
    SqliteMemory::configure();
    // The splash's faces now, the others once the window has its first frame.
    AppFonts::loadFirstPage();
    PostFrameCallbacks::add([] { AppFonts::load(); });
    PlatformBrightness::instance().watchApplication();
    DebugOverlay::setGalleryOpener(&openGallery);

    StartupSteps steps;
    steps.settleDelayMs = AppStartup::kSettleDelayMs;
    addShellSteps(steps, engine);
    ModuleRegistry registry(steps);
    registerStartModules(registry);
    Routes::addRows(registry.routes());
    ScreenRegistry::addEntries(registry.screens());
    // The other modules' routes and stores are known by name now and loaded on first use.
    std::make_shared<ModuleLoader>(declaredModules(), ModuleLoader::defaultDirectory())->install();

    startTask(QStringLiteral("AppStartup.main"), AppStartup::main(std::move(steps)));
    return 0;
}

}  // namespace app

extern "C" Q_DECL_EXPORT int pelskora_app_entry(engine::Engine* engine) {
    return engine ? app::main(*engine, engine->arguments()) : 1;
}
