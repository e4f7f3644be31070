/*
 * Builds a process-wide test setting in a fixed order and takes it down again. The constructor
 * clears shared singletons, moves storage into a temporary folder, starts the sandbox, signs in
 * and only then makes the window; useRoutes() adds the navigator, which open() and back() need.
 * The remaining methods steer the sandbox's faults, the reported connection and the waits that
 * keep screenshots steady. Because singletons and environment variables are shared by the whole
 * process, the destructor clears the caches and sets the service roots again once the window is
 * gone.
 */
#include "app/services/engagement/walkthrough_service.h"
#include "tests/app/support/sandbox_screen_world.h"

#include <QDir>
#include <QTest>
#include <QVBoxLayout>

#include "app/core/app_scope.h"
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
#include "app/services/storage/app_support_folder.h"
#include "app/services/storage/preferences.h"
#include "app/services/storage/secure_token_store.h"
#include "app/shell/navigator.h"
#include "app/shell/routes.h"
#include "app/shell/shell_kit_host.h"
#include "app/services/cache/cached_http.h"
#include "app/services/sync/offline_queue.h"
#include "app/widgets/cross_fade_cover.h"
#include "app/widgets/fold_box.h"
#include "app/widgets/fold_chevron.h"
#include "engine/channel_names.h"
#include "tests/support/await_task.h"
#include "tests/support/fake_channels.h"
#include "tests/support/build_paths.h"
#include "tests/support/save_shot.h"

namespace testing_support {

namespace {
// Turns a task with a result into one without, the form startTask() is given. The task is taken by
// value so that this coroutine's own frame keeps it alive while the push is waiting.
QCoro::Task<void> dropResult(QCoro::Task<QVariant> task) { co_await std::move(task); }
}  // namespace

// Replaces the handler the constructor installed. The call's method is ignored, so whatever is
// asked on the channel gets the same one-entry list.
void SandboxScreenWorld::setOnline(bool online) {
    const QString kind = online ? QStringLiteral("wifi") : QStringLiteral("none");
    setFakeHandler(messenger_, QString::fromLatin1(engine::channels::kConnectivity),
                   [kind](const engine::MethodCall&) -> QVariant { return QStringList{kind}; });
}

// ready_ turns true on the last line alone, so a sandbox that does not start or a refused sign-in
// leaves it false and window_ null.
SandboxScreenWorld::SandboxScreenWorld(QString area, bool dark, QSize size) : area_(std::move(area)) {
    static bool fontsLoaded = false;
    if (!fontsLoaded) {
        AppFonts::load({build_paths::appFonts()});
        fontsLoaded = true;
    }
    messenger_.makeCurrent();
    setFakeHandler(messenger_, QString::fromLatin1(engine::channels::kConnectivity),
                   [](const engine::MethodCall&) -> QVariant { return QStringList{QStringLiteral("wifi")}; });
    // The queue and the cache outlive a world, so entries from an earlier test would otherwise be
    // seen here.
    OfflineQueue::instance().resetForTesting();
    CachedHttp::clearAll();
    // The folder has to exist and be set before the preferences open, since their file's path is
    // asked of AppSupportFolder.
    QDir().mkpath(dirs_.appSupport());
    AppSupportFolder::setPath(dirs_.appSupport());
    Preferences::instance().open(AppSupportFolder::filePath(QStringLiteral("preferences.json")));
    // The attempt screens offer their tour a second after they open; the offer would cover the
    // question these tests drive (the tour's own test takes it back).
    for (const char* tour : {"mcq_attempt", "mock_attempt"}) WalkthroughService::instance().markTaken(QString::fromLatin1(tour));
    SecureTokenStore::instance().resetForTesting();
    ThemeManager::resetForTests();
    Navigator::setAnimationsEnabled(false);

    sandbox_ = std::make_unique<SandboxProcess>();
    if (!sandbox_->start()) return;
    oldApiRoot_ = qgetenv("PELSKORA_API_ROOT");
    qputenv("PELSKORA_API_ROOT", sandbox_->apiRoot().toString().toUtf8());
    // The rank predictor is served by the same sandbox.
    oldPredictionRoot_ = qgetenv("PELSKORA_PREDICTION_ROOT");
    qputenv("PELSKORA_PREDICTION_ROOT", (sandbox_->baseUrl().toString() + QStringLiteral("/predict")).toUtf8());
    // Both variables must be set before this reload, or the app would go on with the roots it read
    // earlier.
    ServiceRoots::reload();
    const HttpReply reply = awaitTask(resilient_http_shim::send(
        "POST", QUrl(sandbox_->baseUrl().toString() + QStringLiteral("/api/user/LoginWithOtp")),
        HttpHeaders{{"Content-Type", "application/json"}}, R"({"email":"demo.student@pelskora.test","userOTP":"1234"})"));
    const QString token = json_kit::textForm(json_kit::valueAt(json_kit::parse(reply.body), "token"));
    if (token.isEmpty()) return;
    Preferences::instance().setString(QStringLiteral("token"), token);

    window_ = std::make_unique<QWidget>();
    // The dark flag comes first: the style sheet and the scaffold colour below are both worked out
    // from this window.
    theme_context::setDark(window_.get(), dark);
    window_->setStyleSheet(AppStyleSheet::build(window_.get()));
    QPalette palette = window_->palette();
    palette.setColor(QPalette::Window, AppTokens::scaffold(window_.get()));
    window_->setPalette(palette);
    window_->setAutoFillBackground(true);
    window_->resize(size);
    scope_ = new AppScope(nullptr, window_.get());
    scope_->provideInstance<KitHost>(QStringLiteral("KitHost"), new ShellKitHost(scope_));
    AppScope::attach(window_.get(), scope_);
    ready_ = true;
}

SandboxScreenWorld::~SandboxScreenWorld() {
    // The window goes first, taking its pages with it while the routes and the sandbox still
    // stand; the navigator's page factory also holds a pointer to this world. dirs_ and messenger_
    // are members and so last until this body has ended.
    window_.reset();
    Routes::resetForTests();
    if (!oldApiRoot_.isNull()) qputenv("PELSKORA_API_ROOT", oldApiRoot_);
    else qunsetenv("PELSKORA_API_ROOT");
    if (!oldPredictionRoot_.isNull()) qputenv("PELSKORA_PREDICTION_ROOT", oldPredictionRoot_);
    else qunsetenv("PELSKORA_PREDICTION_ROOT");
    ServiceRoots::reload();
    sandbox_.reset();
    SecureTokenStore::instance().resetForTesting();
    ThemeManager::resetForTests();
    OfflineQueue::instance().resetForTesting();
    CachedHttp::clearAll();
    AppSupportFolder::setPath(QString());
}

// Clears the table first so that just the caller's rows are in it. With no rows, a push of
// `textbooklibrary` finds none, gets a blank page and adds that name with its argument map to
// `opened`.
void SandboxScreenWorld::useRoutes(const QList<RouteRow>& rows) {
    Routes::resetForTests();
    Routes::addRows(rows);
    auto* col = new QVBoxLayout(window_.get());
    col->setContentsMargins(0, 0, 0, 0);
    // Every other route opens a blank page that records how it was asked for.
    navigator_ = new Navigator(
        [this](const RouteSettings& request) {
            const QString name = request.name.value_or(QString());
            if (Routes::hasRow(name)) return Routes::onGenerateRouted(request);
            opened.append({name, request.arguments.toMap()});
            return std::make_shared<PageRoute>(RouteTransition::instant, request, [] { return new QWidget; });
        },
        window_.get());
    col->addWidget(navigator_);
    // The home page below is pushed as a ready-made route, past the factory above, so it adds
    // nothing to `opened`.
    appNavigatorKey().attach(navigator_);
    // The page the feature is opened from, so that leaving it has somewhere to go.
    navigator_->push(std::make_shared<PageRoute>(RouteTransition::instant, RouteSettings{QStringLiteral("home"), {}},
                                                 [] { return new QWidget; }));
}

void SandboxScreenWorld::open(const QString& route, const QVariant& arguments) {
    window_->show();
    if (!QTest::qWaitForWindowExposed(window_.get())) qWarning("sandbox screen window not exposed");
    // The push resolves only when its page is popped; the page is up at once.
    startTask(QStringLiteral("test open ") + route, dropResult(navigator_->pushNamed(route, arguments)));
    QTest::qWait(100);
}

void SandboxScreenWorld::back() {
    navigator_->pop();
    QTest::qWait(60);
}

bool SandboxScreenWorld::shot(const QString& name) {
    const QString dir = build_paths::built(QStringLiteral("screenshots/") + area_);
    QDir().mkpath(dir);
    // Gives a fold or fade set off just before the call time to begin; asked too early, moving()
    // would find everything still.
    QTest::qWait(80);
    // A card still folding would be caught half-open.
    const auto moving = [this] {
        for (const auto* fold : window_->findChildren<FoldBox*>())
            if (fold->folding() || fold->following()) return true;
        for (const auto* chevron : window_->findChildren<FoldChevron*>())
            if (chevron->turning()) return true;
        // ...and a look still cross-fading would show the old one through the new.
        for (const auto* fade : window_->findChildren<CrossFadeCover*>())
            if (fade->running()) return true;
        return false;
    };
    // Movement that has not ended after five seconds means false and no picture, rather than a
    // half-drawn one.
    if (!QTest::qWaitFor([&] { return !moving(); }, 5000)) return false;
    return testing_support::saveShot(window_->grab(), dir + QLatin1Char('/') + name + QStringLiteral(".png"));
}

bool SandboxScreenWorld::waitFor(const std::function<bool()>& done, int ms) { return QTest::qWaitFor(done, ms); }

bool SandboxScreenWorld::laidOut(const QWidget* widget) { return widget && widget->isVisible() && !widget->rect().isEmpty(); }

// `path` needs its leading slash: a root path of `/api/` loses its last slash, so `/user/register`
// becomes the prefix `/api/user/register`. The fault list itself sits outside the API, hence the
// new path on the same host.
void SandboxScreenWorld::fault(const QString& path, const char* mode, int count) {
    QUrl url = apiRoot();
    QString base = url.path();
    if (base.endsWith(QLatin1Char('/'))) base.chop(1);
    url.setPath(QStringLiteral("/__sandbox/faults"));
    const Json body{{"path_prefix", (base + path).toStdString()}, {"mode", mode}, {"count", count}};
    awaitTask(resilient_http_shim::send("POST", url, HttpHeaders{{"Content-Type", "application/json"}}, QByteArray::fromStdString(body.dump())));
}

void SandboxScreenWorld::clearFaults() {
    QUrl url = apiRoot();
    url.setPath(QStringLiteral("/__sandbox/faults"));
    awaitTask(resilient_http_shim::send("DELETE", url, HttpHeaders{}, QByteArray()));
}

}  // namespace testing_support
