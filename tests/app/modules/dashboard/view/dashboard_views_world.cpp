/*
 * Sets up what the dashboard view tests run on: one object starts a sandbox server and points the
 * API root at it, the other builds a signed-in window whose pages talk to that server. The sandbox
 * comes first, because resetAndSignIn gives the token that the window's constructor stores.
 * Routes, theme, preferences, scope defaults and the offline queue are shared by the whole
 * process, so two worlds alive at once would reset each other's state. Opening and pushing routes
 * start tasks on the navigator, then run the event loop for a moment so the page can build.
 */
#include "tests/app/modules/dashboard/view/dashboard_views_world.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTest>
#include <QVBoxLayout>

#include "app/api_service/figure_reply_caches.h"
#include "app/core/app_scope.h"
#include "app/core/module_registry.h"
#include "app/core/task_starter.h"
#include "app/helpers/app_fonts.h"
#include "app/helpers/app_style_sheet.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/http/resilient_http_shim.h"
#include "app/helpers/navigator_key.h"
#include "app/helpers/service_roots.h"
#include "app/helpers/theme_context.h"
#include "app/helpers/theme_manager.h"
#include "app/modules/dashboard/store/home_store.h"
#include "app/services/community/social_media_service.h"
#include "app/services/community/ui_cards_service.h"
#include "app/services/engagement/walkthrough_service.h"
#include "app/services/storage/preferences.h"
#include "app/services/sync/offline_queue.h"
#include "app/shell/navigator.h"
#include "app/shell/routes.h"
#include "app/shell/search_key.h"
#include "app/shell/shell_kit_host.h"
#include "engine/channel_names.h"
#include "tests/support/await_task.h"
#include "tests/support/fake_channels.h"
#include "tests/support/build_paths.h"
#include "tests/support/save_shot.h"

namespace dashboard_module {
void registerModule(ModuleRegistry& registry);
}
namespace home_cards_module {
void registerModule(ModuleRegistry& registry);
}
namespace reading_feed_module {
void registerModule(ModuleRegistry& registry);
}
namespace live_classes_module {
void registerModule(ModuleRegistry& registry);
}

namespace dashboard_views_testing {

namespace {
// Turns a navigation's result task into one without a value, as startTask is handed here. The task
// is taken by value, so the coroutine keeps it alive until the page is popped.
QCoro::Task<void> ignoreResult(QCoro::Task<QVariant> task) { co_await std::move(task); }

// A blank page that carries its route name (the screens of other features).
RouteRow blankRow(const QString& name) {
    return RouteRow{name, ArgumentShape::any, RouteTransition::instant, true, [](const RouteArgs&) -> QWidget* { return new QWidget; }, {}};
}
}  // namespace

// A failed start is only recorded, so a test class checks started() before it relies on the
// server.
SandboxRoot::SandboxRoot() {
    started_ = process_.start();
    // Read before the variable is overwritten, so that the destructor can put it back. An unset
    // variable and an empty one both read as empty here, and both end up unset afterwards.
    previousRoot_ = qgetenv("PELSKORA_API_ROOT");
    qputenv("PELSKORA_API_ROOT", process_.apiRoot().toString().toUtf8());
    ServiceRoots::reload();
}

// The body runs before the members are destroyed, so the old root is back in place while the
// process object still exists.
SandboxRoot::~SandboxRoot() {
    if (previousRoot_.isEmpty()) qunsetenv("PELSKORA_API_ROOT");
    else qputenv("PELSKORA_API_ROOT", previousRoot_);
    ServiceRoots::reload();
}

// Blocks until the reply is in and parses its body without looking at the HTTP status, so a
// refusal shows only in the returned JSON. The path is joined to the root with no separator, and
// the token is sent as it stands, with no scheme word before it.
Json SandboxRoot::post(const QString& apiPath, const Json& body, const QString& token) {
    HttpHeaders headers{{"Content-Type", "application/json"}};
    if (!token.isEmpty()) headers.merge(HttpHeaders{{"Authorization", token.toUtf8()}});
    const HttpReply reply = testing_support::awaitTask(
        resilient_http_shim::post(QUrl(process_.apiRoot().toString() + apiPath), headers, QByteArray::fromStdString(body.dump())));
    return json_kit::parse(reply.body);
}

// The order matters: the reset comes first, then the code is requested, then it is used to sign
// in. The reset address hangs off the base URL, not the API root, so it can't go through post(). A
// reply with no token gives an empty string, which the tests check for.
QString SandboxRoot::resetAndSignIn() {
    testing_support::awaitTask(resilient_http_shim::post(QUrl(process_.baseUrl().toString() + QStringLiteral("/__sandbox/reset")), {}, {}));
    post(QStringLiteral("sendwhatsappOtp"), Json{{"phone", "9876500001"}});
    const Json signedIn = post(QStringLiteral("user/LoginWithOtp2"), Json{{"phone", "9876500001"}, {"userOTP", "1234"}});
    return QString::fromStdString(signedIn.value("token", std::string()));
}

DashboardViewsWorld::DashboardViewsWorld(const QString& token, bool dark, QSize size) {
    // Fonts are registered for the whole application, so only the first world in the process loads
    // them.
    static bool fontsLoaded = false;
    if (!fontsLoaded) {
        AppFonts::load({build_paths::appFonts()});
        fontsLoaded = true;
    }
    messenger_.makeCurrent();
    OfflineQueue::instance().resetForTesting();
    // The field is read at each call, so a test can change `connectivity` midway and the next
    // query gets the new answer.
    testing_support::setFakeHandler(messenger_, QString::fromLatin1(engine::channels::kConnectivity),
                                    [this](const engine::MethodCall&) { return QVariant(connectivity); });
    // Answers success without opening anything; a call with no url adds an empty string to the
    // list.
    testing_support::setFakeHandler(messenger_, QString::fromLatin1(engine::channels::kUrlLauncher), [this](const engine::MethodCall& call) {
        launched << call.argMap().value(QStringLiteral("url")).toString();
        return QVariant(true);
    });
    Preferences::instance().setString(QStringLiteral("token"), token);
    // The demo student's id as the server knows it (the home records it again from the profile):
    // another id here would read as another student signing in, and the stores would forget.
    Preferences::instance().setString(QStringLiteral("user_id"), QStringLiteral("u-demo"));
    ThemeManager::resetForTests();
    Navigator::setAnimationsEnabled(false);
    Routes::resetForTests();
    AppScope::clearDefaultsForTests();
    // Only the registry's routes are used; the startup steps gathered along the way are not run
    // here.
    StartupSteps steps;
    ModuleRegistry registry(steps);
    dashboard_module::registerModule(registry);
    Routes::addRows(registry.routes());
    // Runs after the dashboard's own rows are in, so a name from this list that the module already
    // registered keeps its real screen and gets no blank one.
    for (const QString& other :
         {QStringLiteral("home"), QStringLiteral("dashboard"), QStringLiteral("login"), QStringLiteral("profilev2"), QStringLiteral("testcategory"),
          QStringLiteral("globalSearch"), QStringLiteral("notificationcenter"), QStringLiteral("vozazasession"), QStringLiteral("brainhome"),
          QStringLiteral("mockexamhome"), QStringLiteral("notescategory"), QStringLiteral("videolectures"), QStringLiteral("liveclassmainscreen"),
          QStringLiteral("videoplaydetail"), QStringLiteral("notesreadview"), QStringLiteral("continueWatchingScreen"),
          QStringLiteral("bookmarksunified"), QStringLiteral("flashcardshome"), QStringLiteral("mainsplash"), QStringLiteral("settings"),
          QStringLiteral("editprofile"), QStringLiteral("myOrders"), QStringLiteral("deleteaccount"), QStringLiteral("quizscreen"),
          QStringLiteral("allselecttestlist")})
        if (!Routes::hasRow(other)) Routes::addRows({blankRow(other)});

    window_ = std::make_unique<QWidget>();
    // Set before the style sheet and the scaffold colour, since both are worked out from this
    // window.
    theme_context::setDark(window_.get(), dark);
    window_->setStyleSheet(AppStyleSheet::build(window_.get()));
    QPalette palette = window_->palette();
    palette.setColor(QPalette::Window, AppTokens::scaffold(window_.get()));
    window_->setPalette(palette);
    window_->setAutoFillBackground(true);
    window_->resize(size);
    scope_ = new AppScope(nullptr, window_.get());
    // As the program's start does: the stored replies follow the student's work.
    FigureReplyCaches::followStudentActivity(scope_);
    scope_->provideInstance<KitHost>(QStringLiteral("KitHost"), new ShellKitHost(scope_));
    AppScope::attach(window_.get(), scope_);
    auto* col = new QVBoxLayout(window_.get());
    col->setContentsMargins(0, 0, 0, 0);
    navigator_ = new Navigator(&Routes::onGenerateRouted, window_.get());
    col->addWidget(navigator_);
    appNavigatorKey().attach(navigator_);
    // The app-wide search key, as the shell attaches it over the main window.
    SearchKey::attach(window_.get(), [nav = navigator_] { return static_cast<QWidget*>(nav); });
}

// The window goes first, taking the navigator and its pages with it while the routes, theme and
// messenger they may use are still there. The messenger and the temporary storage are members, so
// they outlive this body.
DashboardViewsWorld::~DashboardViewsWorld() {
    window_.reset();
    Routes::resetForTests();
    ThemeManager::resetForTests();
    AppScope::clearDefaultsForTests();
    OfflineQueue::instance().resetForTesting();
}

HomeStore* DashboardViewsWorld::homeStore() const { return scope_->get<HomeStore>(); }

// The window is shown and activated before the route goes up, because key events sent to the focus
// widget need an active window. If activation fails, the test goes on with a warning.
void DashboardViewsWorld::open(const QString& route, const QVariantMap& arguments) {
    window_->show();
    window_->activateWindow();
    if (!QTest::qWaitForWindowActive(window_.get())) qWarning("dashboard window not active");
    // The push resolves only when its page is popped; the page is up at once. The arguments go
    // as a map, empty or not, as the home's own openers pass them.
    startTask(QStringLiteral("test open ") + route,
              ignoreResult(navigator_->pushNamedAndRemoveUntil(route, Navigator::removeAll(), QVariant(arguments))));
    settle();
}

// Doesn't show the window, so open() comes first.
void DashboardViewsWorld::push(const QString& route, const QVariantMap& arguments) {
    startTask(QStringLiteral("test push ") + route, ignoreResult(navigator_->pushNamed(route, QVariant(arguments))));
    settle();
}

QStringList DashboardViewsWorld::stack() const {
    QStringList names;
    for (const PageRoutePtr& r : navigator_->routes()) names << r->name();
    return names;
}

QString DashboardViewsWorld::top() const { return navigator_->topRoute() ? navigator_->topRoute()->name() : QString(); }

// Call it before opening the home, so that the rows and their services are registered by the time
// the page is built.
void DashboardViewsWorld::useEveryHomeRow() {
    scope_->provide<UICardsService>(QStringLiteral("UICardsService"), [](AppScope&) { return new UICardsService(PlatformHttp()); });
    scope_->provide<SocialMediaService>(QStringLiteral("SocialMediaService"), [](AppScope&) { return new SocialMediaService(PlatformHttp()); });
    StartupSteps steps;
    ModuleRegistry registry(steps);
    home_cards_module::registerModule(registry);
    reading_feed_module::registerModule(registry);
    live_classes_module::registerModule(registry);
    Routes::addRows(registry.routes());
}

bool DashboardViewsWorld::shot(const QString& name) {
    const QString dir = build_paths::built(QStringLiteral("screenshots/dashboard"));
    QDir().mkpath(dir);
    settle(80);
    return testing_support::saveShot(window_->grab(), dir + QLatin1Char('/') + name + QStringLiteral(".png"));
}

// Call it after the world is built and before the home opens. The walkthrough keys come from
// seenKey(), so they stay in step with the service that reads them.
void DashboardViewsWorld::quietFirstRun() {
    Preferences& prefs = Preferences::instance();
    prefs.setBool(QStringLiteral("first_launch_theme_picker_shown_v1"), true);
    prefs.setBool(QStringLiteral("first_Time"), false);
    prefs.setString(WalkthroughService::seenKey(QStringLiteral("whats_new_intro_v2")), QStringLiteral("2"));
    prefs.setString(WalkthroughService::seenKey(QStringLiteral("home_dashboard")), QStringLiteral("2"));
}

// Keeps handling events while it waits, so timers, replies and repaints go on; a plain sleep would
// hold them up.
void DashboardViewsWorld::settle(int ms) { QTest::qWait(ms); }

// Checks before the first wait, so a condition that already holds costs no time. It then polls
// about every 20 ms, so `ready` may run many times, and a timeout can come slightly later than
// `ms`.
bool DashboardViewsWorld::waitFor(const std::function<bool()>& ready, int ms) {
    QElapsedTimer timer;
    timer.start();
    while (!ready()) {
        if (timer.elapsed() > ms) return false;
        QTest::qWait(20);
    }
    return true;
}

}  // namespace dashboard_views_testing
