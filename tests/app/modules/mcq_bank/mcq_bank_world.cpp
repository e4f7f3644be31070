/*
 * Sets up a window with a navigator, scope and store for one page test, and resets the
 * process-wide state such a test touches: clock, HTTP cache, offline queue and theme. A test
 * builds a world, registers answers with on(), then calls showPage(); routes opened afterwards
 * collect in `opened`. Because that state is shared by the whole process, two worlds must follow
 * one another and not overlap.
 */
#include "tests/app/modules/mcq_bank/mcq_bank_world.h"

#include <QDir>
#include <QTest>
#include <QVBoxLayout>

#include "app/core/app_scope.h"
#include "app/helpers/app_fonts.h"
#include "app/helpers/app_style_sheet.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/http/http_transport.h"
#include "app/helpers/navigator_key.h"
#include "app/helpers/service_roots.h"
#include "app/helpers/theme_context.h"
#include "app/helpers/theme_manager.h"
#include "app/services/cache/cached_http.h"
#include "app/services/engagement/walkthrough_service.h"
#include "app/services/storage/preferences.h"
#include "app/services/sync/offline_queue.h"
#include "app/shell/navigator.h"
#include "app/shell/shell_kit_host.h"
#include "engine/channel_names.h"
#include "tests/support/fake_channels.h"
#include "tests/support/await_task.h"
#include "tests/support/build_paths.h"
#include "tests/app/support/sandbox_api_root.h"
#include "tests/support/save_shot.h"

namespace mcq_bank_testing {

McqBankWorld::McqBankWorld(bool dark) : messenger_(std::make_unique<engine::Messenger>()) {
    static bool fontsLoaded = false;
    // Fonts stay loaded for the life of the process, so only the first world loads them.
    if (!fontsLoaded) {
        AppFonts::load({build_paths::appFonts()});
        fontsLoaded = true;
    }
    messenger_->makeCurrent();
    OfflineQueue::instance().resetForTesting();
    CachedHttp::clearAll();
    clock_.setAutoAdvance(true);
    Clock::setSource(&clock_);
    ThemeManager::resetForTests();
    Navigator::setAnimationsEnabled(false);
    // The handler reads `connectivity` at each call, so goOffline() takes effect even after
    // construction.
    testing_support::setFakeHandler(*messenger_, QString::fromLatin1(engine::channels::kConnectivity),
                                    [this](const engine::MethodCall&) -> QVariant { return connectivity; });
    Preferences::instance().setString(QStringLiteral("user_id"), QStringLiteral("u1"));
    Preferences::instance().setString(QStringLiteral("token"), QStringLiteral("tok-1"));

    window_ = std::make_unique<QWidget>();
    // The theme goes on first, since the style sheet and the scaffold colour below are both worked
    // out from this window.
    theme_context::setDark(window_.get(), dark);
    window_->setStyleSheet(AppStyleSheet::build(window_.get()));
    QPalette palette = window_->palette();
    palette.setColor(QPalette::Window, AppTokens::scaffold(window_.get()));
    window_->setPalette(palette);
    window_->setAutoFillBackground(true);
    window_->resize(1000, 760);
    scope_ = new AppScope(nullptr, window_.get());
    TestCategoryStore::Host host;
    // Routes the store opens through its host are recorded with an empty argument map; those that
    // reach the navigator's factory below keep their arguments.
    host.openRoute = [this](QObject*, const QString& route) { opened.append({route, {}}); };
    store_ = new TestCategoryStore(host, scope_);
    scope_->provideInstance<TestCategoryStore>(QStringLiteral("TestCategoryStore"), store_);
    scope_->provideInstance<KitHost>(QStringLiteral("KitHost"), new ShellKitHost(scope_));
    AppScope::attach(window_.get(), scope_);
    auto* col = new QVBoxLayout(window_.get());
    col->setContentsMargins(0, 0, 0, 0);
    navigator_ = new Navigator(
        [this](const RouteSettings& request) {
            opened.append({request.name.value_or(QString()), request.arguments.toMap()});
            return std::make_shared<PageRoute>(RouteTransition::instant, request, [] { return new QWidget; });
        },
        window_.get());
    col->addWidget(navigator_);
    appNavigatorKey().attach(navigator_);
    // The home's tour offer stays out of the way unless a test asks for it.
    testing_support::awaitTask(WalkthroughService::instance().markTutorialDismissed(QStringLiteral("mcq_bank_home")));
}

McqBankWorld::~McqBankWorld() {
    // The window goes first, so its widgets are destroyed while the virtual clock is still the
    // source; the source must then be cleared before `clock_` itself dies with the members.
    window_.reset();
    Clock::setSource(nullptr);
    CachedHttp::clearAll();
    OfflineQueue::instance().resetForTesting();
    ThemeManager::resetForTests();
}

QString McqBankWorld::useSandbox(testing_support::SandboxApiRoot& sandbox) {
    // The fake transport and the virtual clock are both dropped before demoToken() runs. The token
    // is stored even when it is empty, so a caller checks the returned value.
    HttpTransport::setCurrent(nullptr);
    Clock::setSource(nullptr);
    const QString token = sandbox.demoToken();
    Preferences::instance().setString(QStringLiteral("token"), token);
    Preferences::instance().setString(QStringLiteral("user_id"), QStringLiteral("demo"));
    return token;
}

void McqBankWorld::on(const QByteArray& method, const QString& endpointPath, Answer answer) {
    // Only the path of the API root is used, so with a root path of /api the endpoint /v3/x is
    // registered as /api/v3/x.
    transport_.on(method, QUrl(ServiceRoots::apiRoot()).path() + endpointPath, answer);
}

void McqBankWorld::showPage(QWidget* page) {
    auto route = std::make_shared<PageRoute>(RouteTransition::instant, RouteSettings{QStringLiteral("host"), {}}, [page] { return page; });
    navigator_->push(route);
    // Cleared after the push and before the window is shown, so a test counts from zero yet still
    // sees routes the page opens while loading.
    opened.clear();
    window_->show();
    if (!QTest::qWaitForWindowExposed(window_.get())) qWarning("mcq bank window not exposed");
    settle();
}

bool McqBankWorld::shot(const QString& name) {
    const QString dir = build_paths::built(QStringLiteral("screenshots/mcq_bank"));
    QDir().mkpath(dir);
    // Gives pending layout and painting 80 ms of running event loop before the grab.
    settle(80);
    return testing_support::saveShot(window_->grab(), dir + QLatin1Char('/') + name + QStringLiteral(".png"));
}

void McqBankWorld::settle(int ms) { QTest::qWait(ms); }

}  // namespace mcq_bank_testing
