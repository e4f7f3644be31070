/*
 * Builds the window in which the sign-in screens are tested and the local sandbox server they talk
 * to. A world resets the process-wide theme and routes, fills the route table, then puts a scope
 * with fresh stores and a navigator into one window; a test opens a route and reads stack, toasts
 * and colours back. The sandbox half points the API root at its own process and drives the server
 * over HTTP, waiting for each reply. Routes and theme are shared by the whole process, so one
 * world has to be gone before the next is built.
 */
#include "tests/app/modules/auth/view/auth_views_world.h"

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
#include "app/modules/auth/store/login_store.h"
#include "app/modules/auth/store/signup_store.h"
#include "app/modules/dashboard/dashboard.h"
#include "app/shell/navigator.h"
#include "app/shell/routes.h"
#include "app/shell/shell_kit_host.h"
#include "app/widgets/bottom_toast.h"
#include "engine/channel_names.h"
#include "tests/support/await_task.h"
#include "tests/support/fake_channels.h"
#include "tests/support/build_paths.h"
#include "tests/support/save_shot.h"

namespace auth_module {
void registerModule(ModuleRegistry& registry);
}

namespace auth_views_testing {

namespace {
QCoro::Task<void> ignoreResult(QCoro::Task<QVariant> task) { co_await std::move(task); }

// A blank page that carries its route name (the screens of other features).
RouteRow blankRow(const QString& name) {
    return RouteRow{name, ArgumentShape::any, RouteTransition::instant, true, [](const RouteArgs&) -> QWidget* { return new QWidget; }, {}};
}
}  // namespace

AuthViewsWorld::AuthViewsWorld(bool dark) {
    // Worlds are built again for each test, but fonts belong to the process, so they are loaded by
    // the first world only.
    static bool fontsLoaded = false;
    if (!fontsLoaded) {
        AppFonts::load({build_paths::appFonts()});
        fontsLoaded = true;
    }
    messenger_.makeCurrent();
    // The handler reads the member at each call, so a test can change `connectivity` halfway and
    // the next question gets the new answer. It captures `this`, so the world must not move.
    testing_support::setFakeHandler(messenger_, QString::fromLatin1(engine::channels::kConnectivity),
                                    [this](const engine::MethodCall&) { return QVariant(connectivity); });
    ThemeManager::resetForTests();
    Navigator::setAnimationsEnabled(false);
    Routes::resetForTests();
    StartupSteps steps;
    ModuleRegistry registry(steps);
    auth_module::registerModule(registry);
    Routes::addRows(registry.routes());
    // A save in the profile form goes on to "dashboard"; the blank rows give such routes a page,
    // so that a test can check the stack by name without building another feature.
    Routes::addRows({blankRow(QStringLiteral("home")), blankRow(QStringLiteral("dashboard")),
                     blankRow(QStringLiteral("demolanding"))});

    window_ = std::make_unique<QWidget>();
    // The theme goes on the window first, because the style sheet and the scaffold colour below
    // are worked out from that same window.
    theme_context::setDark(window_.get(), dark);
    window_->setStyleSheet(AppStyleSheet::build(window_.get()));
    QPalette palette = window_->palette();
    palette.setColor(QPalette::Window, AppTokens::scaffold(window_.get()));
    window_->setPalette(palette);
    window_->setAutoFillBackground(true);
    window_->resize(1280, 800);
    scope_ = new AppScope(nullptr, window_.get());
    store_ = new LoginStore(scope_);
    scope_->provideInstance<LoginStore>(QStringLiteral("LoginStore"), store_);
    scope_->provideInstance<SignupStore>(QStringLiteral("SignupStore"), new SignupStore(scope_));
    scope_->provideInstance<HomeStore>(QStringLiteral("HomeStore"), new HomeStore({}, scope_));
    scope_->provideInstance<KitHost>(QStringLiteral("KitHost"), new ShellKitHost(scope_));
    AppScope::attach(window_.get(), scope_);
    auto* col = new QVBoxLayout(window_.get());
    col->setContentsMargins(0, 0, 0, 0);
    // The layout below makes the navigator a child of the window, so this raw pointer is good only
    // as long as window_ lives.
    navigator_ = new Navigator(&Routes::onGenerateRouted, window_.get());
    col->addWidget(navigator_);
    appNavigatorKey().attach(navigator_);
}

AuthViewsWorld::~AuthViewsWorld() {
    // The window goes before the resets, so its pages are destroyed while the route table and the
    // theme they were built with are still in place. Left to the member's own destruction, it
    // would outlive both.
    window_.reset();
    Routes::resetForTests();
    ThemeManager::resetForTests();
}

void AuthViewsWorld::open(const QString& route, const QVariantMap& arguments) {
    window_->show();
    window_->activateWindow();
    // A window that does not become active is only warned about here; tests that send keys to the
    // focused widget are the ones that would then fail.
    if (!QTest::qWaitForWindowActive(window_.get())) qWarning("auth window not active");
    // The push resolves only when its page is popped; the page is up at once.
    startTask(QStringLiteral("test open ") + route,
              ignoreResult(navigator_->pushNamedAndRemoveUntil(route, Navigator::removeAll(), arguments.isEmpty() ? QVariant() : QVariant(arguments))));
    // Gives the event loop time to lay out and show the pushed page before the caller looks for
    // widgets in it.
    settle();
}

QStringList AuthViewsWorld::stack() const {
    QStringList names;
    for (const PageRoutePtr& r : navigator_->routes()) names << r->name();
    return names;
}

QString AuthViewsWorld::top() const { return navigator_->topRoute() ? navigator_->topRoute()->name() : QString(); }

QStringList AuthViewsWorld::toasts() const {
    QStringList out;
    for (auto* toast : BottomToast::visibleToasts(window_.get())) out << toast->message();
    return out;
}

QColor AuthViewsWorld::toastColour(const QString& message) const {
    // The first toast with exactly this text answers, also when several on screen say the same.
    for (auto* toast : BottomToast::visibleToasts(window_.get()))
        if (toast->message() == message) return toast->background();
    return {};
}

bool AuthViewsWorld::shot(const QString& name) {
    const QString dir = build_paths::built(QStringLiteral("screenshots/auth"));
    QDir().mkpath(dir);
    settle(80);
    return testing_support::saveShot(window_->grab(), dir + QLatin1Char('/') + name + QStringLiteral(".png"));
}

void AuthViewsWorld::settle(int ms) { QTest::qWait(ms); }

SandboxRoot::SandboxRoot() {
    // The process has to be started before its API root is read below. The old value of the
    // variable is kept for the destructor, and the roots are reloaded after the change.
    started_ = process_.start();
    previousRoot_ = qgetenv("PELSKORA_API_ROOT");
    qputenv("PELSKORA_API_ROOT", process_.apiRoot().toString().toUtf8());
    ServiceRoots::reload();
}

SandboxRoot::~SandboxRoot() {
    // qgetenv answers an empty array both for an unset variable and for an empty one, so either
    // case ends with the variable removed.
    if (previousRoot_.isEmpty()) qunsetenv("PELSKORA_API_ROOT");
    else qputenv("PELSKORA_API_ROOT", previousRoot_);
    ServiceRoots::reload();
}

QString SandboxRoot::lastCode(const QString& address) {
    // The address is percent-encoded to stay one query value: "kabir@" goes out as "kabir%40".
    const QUrl url(process_.baseUrl().toString() + QStringLiteral("/__sandbox/otp/last?address=") + QUrl::toPercentEncoding(address));
    const HttpReply reply = testing_support::awaitTask(resilient_http_shim::get(url, {}));
    return json_kit::textForm(json_kit::parse(reply.body)["code"]);
}

void SandboxRoot::expireCode(const QString& address) {
    const QUrl url(process_.baseUrl().toString() + QStringLiteral("/__sandbox/otp/expire"));
    testing_support::awaitTask(resilient_http_shim::post(url, {{"Content-Type", "application/json"}},
                                                         QByteArray::fromStdString(Json{{"address", address.toStdString()}}.dump())));
}

Json SandboxRoot::call(const QByteArray& method, const QString& path, const Json& body, const QString& token) {
    HttpHeaders headers{{"Content-Type", "application/json"}};
    if (!token.isEmpty()) headers.set(QByteArray("Authorization"), token.toUtf8());
    // "/user/getUser" goes to the base URL plus "/api/user/getUser", while "/__sandbox/faults"
    // gets no prefix. The HTTP status is not looked at: a refusal comes back as its parsed body,
    // like a success.
    const HttpReply reply = testing_support::awaitTask(resilient_http_shim::send(
        method, QUrl(process_.baseUrl().toString() + (path.startsWith(QLatin1String("/__sandbox")) ? QString() : QStringLiteral("/api")) + path), headers, QByteArray::fromStdString(body.dump())));
    return json_kit::parse(reply.body);
}

QString SandboxRoot::demoToken() {
    const Json reply = call("POST", QStringLiteral("/user/LoginWithOtp2"), Json{{"phone", "9876500001"}, {"userOTP", "1234"}});
    return json_kit::textForm(json_kit::valueAt(reply, "token"));
}

void SandboxRoot::reset() {
    testing_support::awaitTask(resilient_http_shim::post(QUrl(process_.baseUrl().toString() + QStringLiteral("/__sandbox/reset")), {}, {}));
}

}  // namespace auth_views_testing
