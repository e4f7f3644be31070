#include "tests/app/modules/mock_catalogue/view/mock_catalogue_world.h"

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
#include "app/modules/test_store/test_store.h"
#include "app/services/engagement/walkthrough_service.h"
#include "app/services/mock/mock_services.h"
#include "app/services/storage/app_support_folder.h"
#include "app/services/storage/preferences.h"
#include "app/services/storage/secure_token_store.h"
#include "app/shell/navigator.h"
#include "app/shell/routes.h"
#include "app/shell/shell_kit_host.h"
#include "tests/support/await_task.h"
#include "tests/support/build_paths.h"

namespace mock_catalogue_module {
void registerModule(ModuleRegistry& registry);
}

namespace mock_catalogue_testing {

// Every page pushed by name (the test's own host page aside), with its arguments.
class MockCatalogueWorld::PushRecorder : public NavigatorObserver {
public:
    explicit PushRecorder(QList<QPair<QString, QVariantMap>>& into) : into_(into) {}
    void didPush(const PageRoutePtr& route, const PageRoutePtr&) override { record(route); }
    void didReplace(const PageRoutePtr& route, const PageRoutePtr&) override { record(route); }
    void didPop(const PageRoutePtr&, const PageRoutePtr&) override {}
    void didRemove(const PageRoutePtr&, const PageRoutePtr&) override {}

private:
    void record(const PageRoutePtr& route) {
        if (!route || route->name().isEmpty() || route->name() == QLatin1String("host")) return;
        into_.append({route->name(), route->settings() ? route->settings()->arguments.toMap() : QVariantMap()});
    }
    QList<QPair<QString, QVariantMap>>& into_;
};

namespace {
QCoro::Task<void> ignoreResult(QCoro::Task<QVariant> task) { co_await std::move(task); }
}  // namespace

MockCatalogueWorld::MockCatalogueWorld(bool dark) {
    static bool fontsLoaded = false;
    if (!fontsLoaded) {
        AppFonts::load({build_paths::appFonts()});
        fontsLoaded = true;
    }
    AppSupportFolder::setPath(dirs_.appSupport());
    Preferences::instance().open(AppSupportFolder::filePath(QStringLiteral("preferences.json")));
    SecureTokenStore::instance().resetForTesting();
    ThemeManager::resetForTests();
    Navigator::setAnimationsEnabled(false);

    sandbox_ = std::make_unique<testing_support::SandboxProcess>();
    if (!sandbox_->start()) return;
    oldApiRoot_ = qgetenv("PELSKORA_API_ROOT");
    qputenv("PELSKORA_API_ROOT", sandbox_->apiRoot().toString().toUtf8());
    ServiceRoots::reload();
    const HttpReply reply = testing_support::awaitTask(resilient_http_shim::send(
        "POST", QUrl(sandbox_->baseUrl().toString() + QStringLiteral("/api/user/LoginWithOtp")),
        HttpHeaders{{"Content-Type", "application/json"}}, R"({"email":"demo.student@pelskora.test","userOTP":"1234"})"));
    const QString token = json_kit::textForm(json_kit::valueAt(json_kit::parse(reply.body), "token"));
    if (token.isEmpty()) return;
    Preferences::instance().setString(QStringLiteral("token"), token);

    window_ = std::make_unique<QWidget>();
    theme_context::setDark(window_.get(), dark);
    window_->setStyleSheet(AppStyleSheet::build(window_.get()));
    QPalette palette = window_->palette();
    palette.setColor(QPalette::Window, AppTokens::scaffold(window_.get()));
    window_->setPalette(palette);
    window_->setAutoFillBackground(true);
    window_->resize(900, 760);
    scope_ = new AppScope(nullptr, window_.get());
    services_ = new MockServices(scope_);
    scope_->provideInstance<MockServices>(QStringLiteral("MockServices"), services_);
    // The catalogue's categories; its offline page records as a route of another feature.
    TestCategoryStore::Host host;
    host.openRoute = [this](QObject*, const QString& route) { opened.append({route, {}}); };
    categories_ = new TestCategoryStore(host, scope_);
    scope_->provideInstance<TestCategoryStore>(QStringLiteral("TestCategoryStore"), categories_);
    scope_->provideInstance<KitHost>(QStringLiteral("KitHost"), new ShellKitHost(scope_));
    AppScope::attach(window_.get(), scope_);
    auto* col = new QVBoxLayout(window_.get());
    col->setContentsMargins(0, 0, 0, 0);
    // The catalogue's own rows, and blank pages that record their arguments for the routes of
    // other features.
    Routes::resetForTests();
    StartupSteps steps;
    ModuleRegistry registry(steps);
    mock_catalogue_module::registerModule(registry);
    Routes::addRows(registry.routes());
    QList<RouteRow> others;
    for (const QString& name : {QStringLiteral("dashboard"), QStringLiteral("allselecttestlist"), QStringLiteral("mockLeaderboardScreen"),
                                QStringLiteral("brainhome"), QStringLiteral("globalSearch"), QStringLiteral("testcategory"),
                                QStringLiteral("bookMarkScreen1")}) {
        others.append(RouteRow{name, ArgumentShape::any, RouteTransition::instant, true, [](const RouteArgs&) -> QWidget* { return new QWidget; }, {}});
    }
    Routes::addRows(others);
    navigator_ = new Navigator(&Routes::onGenerateRouted, window_.get());
    recorder_ = std::make_unique<PushRecorder>(opened);
    navigator_->addObserver(recorder_.get());
    col->addWidget(navigator_);
    appNavigatorKey().attach(navigator_);
    // The screens' tour offers stay out of the way unless a test asks for them.
    for (const QString& tour : {QStringLiteral("mock_exam_home"), QStringLiteral("exam_detail_insights")})
        testing_support::awaitTask(WalkthroughService::instance().markTutorialDismissed(tour));
    ready_ = true;
}

MockCatalogueWorld::~MockCatalogueWorld() {
    if (navigator_ && recorder_) navigator_->removeObserver(recorder_.get());
    window_.reset();
    Routes::resetForTests();
    if (ready_ || !oldApiRoot_.isNull()) {
        if (oldApiRoot_.isNull()) qunsetenv("PELSKORA_API_ROOT");
        else qputenv("PELSKORA_API_ROOT", oldApiRoot_);
        ServiceRoots::reload();
    }
    sandbox_.reset();
    SecureTokenStore::instance().resetForTesting();
    ThemeManager::resetForTests();
    AppSupportFolder::setPath(QString());
}

void MockCatalogueWorld::showPage(QWidget* page) {
    auto route = std::make_shared<PageRoute>(RouteTransition::instant, RouteSettings{QStringLiteral("host"), {}}, [page] { return page; });
    navigator_->push(route);
    opened.clear();
    window_->show();
    if (!QTest::qWaitForWindowExposed(window_.get())) qWarning("mock catalogue window not exposed");
    QTest::qWait(100);
}

void MockCatalogueWorld::open(const QString& route, const QVariant& arguments) {
    window_->show();
    if (!QTest::qWaitForWindowExposed(window_.get())) qWarning("mock catalogue window not exposed");
    // The push resolves only when its page is popped; the page is up at once.
    startTask(QStringLiteral("test open ") + route, ignoreResult(navigator_->pushNamed(route, arguments)));
    QTest::qWait(100);
}

bool MockCatalogueWorld::fault(const QString& pathPrefix, const QString& mode, int count) {
    const Json body{{"path_prefix", pathPrefix.toStdString()}, {"mode", mode.toStdString()}, {"count", count}};
    const HttpReply reply = testing_support::awaitTask(resilient_http_shim::send(
        "POST", QUrl(sandbox_->baseUrl().toString() + QStringLiteral("/__sandbox/faults")), HttpHeaders{{"Content-Type", "application/json"}},
        QByteArray::fromStdString(body.dump())));
    return reply.statusCode == 200;
}

bool MockCatalogueWorld::shotOf(QWidget* widget, const QString& name) {
    const QString dir = build_paths::built(QStringLiteral("screenshots/mock_catalogue"));
    QDir().mkpath(dir);
    QTest::qWait(80);
    return widget->grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
}

bool MockCatalogueWorld::shot(const QString& name) { return shotOf(window_.get(), name); }

bool MockCatalogueWorld::waitFor(const std::function<bool()>& done, int ms) { return QTest::qWaitFor(done, ms); }

}  // namespace mock_catalogue_testing
