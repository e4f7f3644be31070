/*
 * Builds a signed-in app window for video catalogue tests and takes it down again. The constructor
 * works in a fixed order: shared services are pointed at temporary folders, a sandbox server is
 * started and logged into, then the window, scope, routes and navigator are assembled. It returns
 * early when the sandbox does not start or the login yields no token, so check ready() before
 * using the accessors that dereference the window's parts. Tests then show a widget or open a
 * named route, and the navigation that follows collects in `opened`. Much of the state lives in
 * singletons, which is why both constructor and destructor reset them.
 */
#include "app/services/enrichment/illustration_lookup_service.h"
#include "tests/app/modules/video_catalogue/view/video_catalogue_world.h"

#include <QDir>
#include <QTest>
#include <QVBoxLayout>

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
#include "app/models/json_kit.h"
#include "app/modules/video_catalogue/video_catalogue.h"
#include "app/services/cache/cached_http.h"
#include "app/services/engagement/walkthrough_service.h"
#include "app/services/enrichment/video_enrichment_service.h"
#include "app/services/enrichment/video_study_plan_service.h"
#include "app/services/storage/app_database.h"
#include "app/services/storage/app_support_folder.h"
#include "app/services/storage/preferences.h"
#include "app/services/storage/secure_token_store.h"
#include "app/shell/navigator.h"
#include "app/shell/network_image_cache.h"
#include "app/shell/routes.h"
#include "app/shell/shell_kit_host.h"
#include "engine/channel_names.h"
#include "engine/messenger.h"
#include "tests/support/await_task.h"
#include "tests/support/build_paths.h"
#include "tests/support/fake_channels.h"
#include "tests/support/save_shot.h"

namespace video_catalogue_module {
void registerModule(ModuleRegistry& registry);
}

namespace video_catalogue_testing {

// Turns pushes and replacements into entries of a list it holds by reference. The list must
// outlive it, which holds because `opened` is declared before recorder_ and so is destroyed after
// it.
class VideoCatalogueWorld::PushRecorder : public NavigatorObserver {
public:
    explicit PushRecorder(QList<QPair<QString, QVariantMap>>& into) : into_(into) {}
    void didPush(const PageRoutePtr& route, const PageRoutePtr&) override { record(route); }
    void didReplace(const PageRoutePtr& route, const PageRoutePtr&) override { record(route); }
    void didPop(const PageRoutePtr&, const PageRoutePtr&) override {}
    void didRemove(const PageRoutePtr&, const PageRoutePtr&) override {}

private:
    void record(const PageRoutePtr& route) {
        // Unnamed routes and the "host" page that showPage() pushes are left out, so the list
        // holds only navigation to named pages.
        if (!route || route->name().isEmpty() || route->name() == QLatin1String("host")) return;
        // Arguments that are not a map are recorded as an empty map, so a test sees the route name
        // but not, say, a plain string argument.
        into_.append({route->name(), route->settings() ? route->settings()->arguments.toMap() : QVariantMap()});
    }
    QList<QPair<QString, QVariantMap>>& into_;
};

namespace {
// Takes the task by value so it lives in this coroutine's frame until it finishes; the result is
// dropped to give open() a task without a value.
QCoro::Task<void> videoWorldIgnore(QCoro::Task<QVariant> task) { co_await std::move(task); }
}  // namespace

VideoCatalogueWorld::VideoCatalogueWorld(bool dark) : messenger_(std::make_unique<engine::Messenger>()) {
    // Fonts are loaded once per process, and later worlds reuse them.
    static bool fontsLoaded = false;
    if (!fontsLoaded) {
        AppFonts::load({build_paths::appFonts()});
        fontsLoaded = true;
    }
    messenger_->makeCurrent();
    // The handler reads the field on each call, so a test can change `connectivity` midway and the
    // next query gets the new value.
    testing_support::setFakeHandler(*messenger_, QString::fromLatin1(engine::channels::kConnectivity),
                                    [this](const engine::MethodCall&) -> QVariant { return connectivity; });
    // The folder has to be set before the preferences are opened, because their path is built from
    // it.
    AppSupportFolder::setPath(dirs_.appSupport());
    Preferences::instance().open(AppSupportFolder::filePath(QStringLiteral("preferences.json")));
    AppDatabase::instance().close();
    SecureTokenStore::instance().resetForTesting();
    ThemeManager::resetForTests();
    CachedHttp::clearAll();
    Navigator::setAnimationsEnabled(false);

    sandbox_ = std::make_unique<testing_support::SandboxProcess>();
    if (!sandbox_->start()) return;
    // Kept for the destructor; a null value means the variable was not set at all, which differs
    // from set but empty.
    oldApiRoot_ = qgetenv("PELSKORA_API_ROOT");
    qputenv("PELSKORA_API_ROOT", sandbox_->apiRoot().toString().toUtf8());
    // The roots are reloaded after the variable changes and before any service is built, so that
    // requests go to the sandbox.
    ServiceRoots::reload();
    const HttpReply reply = testing_support::awaitTask(resilient_http_shim::send(
        "POST", QUrl(sandbox_->baseUrl().toString() + QStringLiteral("/api/user/LoginWithOtp")),
        HttpHeaders{{"Content-Type", "application/json"}}, R"({"email":"demo.student@pelskora.test","userOTP":"1234"})"));
    const QString token = json_kit::textForm(json_kit::valueAt(json_kit::parse(reply.body), "token"));
    // Without a token, construction ends here with window_, store_ and navigator_ still null and
    // ready_ false.
    if (token.isEmpty()) return;
    Preferences::instance().setString(QStringLiteral("token"), token);
    Preferences::instance().setString(QStringLiteral("user_id"), QStringLiteral("demo"));

    window_ = std::make_unique<QWidget>();
    // The style sheet and the palette colour below are both worked out from the window, so light
    // or dark must be chosen first.
    theme_context::setDark(window_.get(), dark);
    window_->setStyleSheet(AppStyleSheet::build(window_.get()));
    QPalette palette = window_->palette();
    palette.setColor(QPalette::Window, AppTokens::scaffold(window_.get()));
    window_->setPalette(palette);
    window_->setAutoFillBackground(true);
    window_->resize(900, 900);
    scope_ = new AppScope(nullptr, window_.get());
    VideoCategoryStore::Host host;
    // Routes the store opens are only noted, with empty arguments; the navigator does not move, so
    // top() stays the same.
    host.openRoute = [this](QObject*, const QString& route) { opened.append({route, {}}); };
    store_ = new VideoCategoryStore(host, ApiService(), scope_);
    scope_->provideInstance<VideoCategoryStore>(QStringLiteral("VideoCategoryStore"), store_);
    hooks_ = new VideoCatalogueHooks(scope_);
    scope_->provideInstance<VideoCatalogueHooks>(QStringLiteral("VideoCatalogueHooks"), hooks_);
    scope_->provideInstance<VideoStudyPlanService>(QStringLiteral("VideoStudyPlanService"), new VideoStudyPlanService(AccountHttp(), scope_));
    scope_->provideInstance<VideoEnrichmentService>(QStringLiteral("VideoEnrichmentService"), new VideoEnrichmentService());
    scope_->provideInstance<IllustrationLookupService>(QStringLiteral("IllustrationLookupService"), new IllustrationLookupService(scope_));
    scope_->provideInstance<KitHost>(QStringLiteral("KitHost"), new ShellKitHost(scope_));
    scope_->provideInstance<ImageLoader>(QStringLiteral("ImageLoader"), new NetworkImageCache(scope_));
    AppScope::attach(window_.get(), scope_);
    auto* col = new QVBoxLayout(window_.get());
    col->setContentsMargins(0, 0, 0, 0);
    // The route table is shared by the whole process, so rows from an earlier world are dropped
    // before new ones are added.
    Routes::resetForTests();
    StartupSteps steps;
    // The registry is local and used only to collect the module's route rows; the startup steps
    // gathered with it are not run here.
    ModuleRegistry registry(steps);
    video_catalogue_module::registerModule(registry);
    Routes::addRows(registry.routes());
    QList<RouteRow> others;
    // A test that leads to another feature's page needs that route's name in this list; any
    // arguments are accepted.
    for (const QString& name : {QStringLiteral("videoplaydetail"), QStringLiteral("brainhome"), QStringLiteral("globalSearch"),
                                QStringLiteral("notessearch"), QStringLiteral("downloadednotescategory")}) {
        others.append(RouteRow{name, ArgumentShape::any, RouteTransition::instant, true, [](const RouteArgs&) -> QWidget* { return new QWidget; }, {}});
    }
    Routes::addRows(others);
    navigator_ = new Navigator(&Routes::onGenerateRouted, window_.get());
    recorder_ = std::make_unique<PushRecorder>(opened);
    navigator_->addObserver(recorder_.get());
    col->addWidget(navigator_);
    appNavigatorKey().attach(navigator_);
    // The tours stay out of the way unless a test asks for them.
    testing_support::awaitTask(WalkthroughService::instance().markTutorialDismissed(QStringLiteral("video_home")));
    testing_support::awaitTask(WalkthroughService::instance().markSeen(QStringLiteral("video_topic_list"), 1));
    // Set last, so ready() is true only when every part above has been built.
    ready_ = true;
}

VideoCatalogueWorld::~VideoCatalogueWorld() {
    // The navigator holds a bare pointer to the recorder, so it is detached while both still
    // exist. After an early return both are null and this is skipped.
    if (navigator_ && recorder_) navigator_->removeObserver(recorder_.get());
    // The window goes before the sandbox and the messenger, so its widgets are destroyed while
    // what they talk to still exists.
    window_.reset();
    Routes::resetForTests();
    if (ready_ || !oldApiRoot_.isNull()) {
        // A variable that was unset before is removed again instead of being left as an empty
        // value.
        if (oldApiRoot_.isNull()) qunsetenv("PELSKORA_API_ROOT");
        else qputenv("PELSKORA_API_ROOT", oldApiRoot_);
        ServiceRoots::reload();
    }
    sandbox_.reset();
    CachedHttp::clearAll();
    AppDatabase::instance().close();
    SecureTokenStore::instance().resetForTesting();
    ThemeManager::resetForTests();
    AppSupportFolder::setPath(QString());
}

// The route's builder hands back this same widget, so a page passed in can serve one route only.
void VideoCatalogueWorld::showPage(QWidget* page) {
    auto route = std::make_shared<PageRoute>(RouteTransition::instant, RouteSettings{QStringLiteral("host"), {}}, [page] { return page; });
    navigator_->push(route);
    // Clears what earlier navigation left, so a test counts from the moment its page is shown.
    opened.clear();
    window_->show();
    // A window that is not exposed in time gives a warning and the test carries on.
    if (!QTest::qWaitForWindowExposed(window_.get())) qWarning("video catalogue window not exposed");
    QTest::qWait(50);
}

// Unlike showPage(), this keeps `opened` as it is, and the opened route itself is added to it.
void VideoCatalogueWorld::open(const QString& route, const QVariant& arguments) {
    window_->show();
    if (!QTest::qWaitForWindowExposed(window_.get())) qWarning("video catalogue window not exposed");
    // The push is started without waiting for its result, so the call returns while the page is
    // still up.
    startTask(QStringLiteral("test open ") + route, videoWorldIgnore(navigator_->pushNamed(route, arguments)));
    QTest::qWait(50);
}

// Gives "host" after showPage() and an empty string when there is no route.
QString VideoCatalogueWorld::top() const {
    const PageRoutePtr route = navigator_->topRoute();
    return route ? route->name() : QString();
}

bool VideoCatalogueWorld::shot(const QString& name) {
    const QString dir = build_paths::built(QStringLiteral("screenshots/video_catalogue"));
    QDir().mkpath(dir);
    // Lets pending layout and painting run before the window is grabbed.
    QTest::qWait(150);
    return testing_support::saveShot(window_->grab(), dir + QLatin1Char('/') + name + QStringLiteral(".png"));
}

// Keeps events running while it polls, returns as soon as `done` holds, and gives false once `ms`
// milliseconds pass.
bool VideoCatalogueWorld::waitFor(const std::function<bool()>& done, int ms) {
    return QTest::qWaitFor(done, ms);
}

}  // namespace video_catalogue_testing
