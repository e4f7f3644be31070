/*
 * Builds a running slice of the app around one window and drives it for the screen tests. The
 * constructor redirects process-wide state (storage path, preferences, API root, routes) to this
 * run, signs in to a sandbox process over HTTP, then fills an app scope and puts a navigator in
 * the window. Tests open pages through that navigator and read the recorded pushes, while the
 * helpers at the end change the sandbox's data behind the screens' backs. The destructor undoes
 * the global changes, so two worlds must not be alive at once.
 */
#include "tests/app/modules/mock_catalogue/view/mock_catalogue_world.h"
#include "tests/app/support/attempt_services_on_disk.h"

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
#include "app/modules/attempt_engine/attempt_engine.h"
#include "app/modules/mock_catalogue/mock_catalogue.h"
#include "app/modules/reports_store/reports_store.h"
#include "app/modules/test_store/test_store.h"
#include "app/services/platform/exam_mode_service.h"
#include "app/services/storage/app_database.h"
#include "app/services/storage/box_store.h"
#include "app/services/engagement/walkthrough_service.h"
#include "app/services/enrichment/illustration_lookup_service.h"
#include "app/services/mock/mock_services.h"
#include "app/shell/network_image_cache.h"
#include "app/services/storage/app_support_folder.h"
#include "app/services/storage/preferences.h"
#include "app/services/storage/secure_token_store.h"
#include "app/shell/navigator.h"
#include "app/shell/routes.h"
#include "app/shell/shell_kit_host.h"
#include "tests/support/await_task.h"
#include "tests/support/build_paths.h"
#include "engine/channel_names.h"
#include "tests/support/fake_channels.h"
#include "tests/support/save_shot.h"

namespace mock_catalogue_module {
// Declared by hand because the constructor calls it directly to get the catalogue's real route
// rows.
void registerModule(ModuleRegistry& registry);
}

namespace mock_catalogue_testing {

// Every page pushed by name (the test's own host page aside), with its arguments.
class MockCatalogueWorld::PushRecorder : public NavigatorObserver {
public:
    // Keeps a reference to the world's `opened` list. That member is declared before recorder_, so
    // it outlives the recorder.
    explicit PushRecorder(QList<QPair<QString, QVariantMap>>& into) : into_(into) {}
    void didPush(const PageRoutePtr& route, const PageRoutePtr&) override { record(route); }
    // A replaced page counts as opened too, so a test need not know whether a screen pushes or
    // replaces.
    void didReplace(const PageRoutePtr& route, const PageRoutePtr&) override { record(route); }
    void didPop(const PageRoutePtr&, const PageRoutePtr&) override {}
    void didRemove(const PageRoutePtr&, const PageRoutePtr&) override {}

private:
    void record(const PageRoutePtr& route) {
        // showPage() names its route "host"; skipping it keeps the test's own page out of the
        // list.
        if (!route || route->name().isEmpty() || route->name() == QLatin1String("host")) return;
        // Arguments that are not a map come out as an empty map, so an entry with no arguments may
        // still have been pushed with some other value.
        into_.append({route->name(), route->settings() ? route->settings()->arguments.toMap() : QVariantMap()});
    }
    QList<QPair<QString, QVariantMap>>& into_;
};

namespace {
// Drops the page's result, turning the push into a task without a value for startTask(). The task
// is taken by value so that it lives in this coroutine's frame until the page is popped.
QCoro::Task<void> ignoreResult(QCoro::Task<QVariant> task) { co_await std::move(task); }
}  // namespace

// Returns early when the sandbox does not start or the sign-in yields no token. ready() is then
// false and the pointers behind services(), categories(), reports() and navigator() are still
// null, so a test must check ready() before it touches them.
MockCatalogueWorld::MockCatalogueWorld(bool dark) {
    // Fonts belong to the process, not to one world, so later worlds reuse them.
    static bool fontsLoaded = false;
    if (!fontsLoaded) {
        AppFonts::load({build_paths::appFonts()});
        fontsLoaded = true;
    }
    messenger_.makeCurrent();
    setOnline(true);
    // Must come before the preferences are opened, because their file path is derived from this
    // folder.
    AppSupportFolder::setPath(dirs_.appSupport());
    Preferences::instance().open(AppSupportFolder::filePath(QStringLiteral("preferences.json")));
    SecureTokenStore::instance().resetForTesting();
    ThemeManager::resetForTests();
    Navigator::setAnimationsEnabled(false);

    sandbox_ = std::make_unique<testing_support::SandboxProcess>();
    if (!sandbox_->start()) return;
    // qgetenv gives a null array for a variable that is not set; the destructor relies on that to
    // tell "unset it again" from "put the old value back".
    oldApiRoot_ = qgetenv("PELSKORA_API_ROOT");
    qputenv("PELSKORA_API_ROOT", sandbox_->apiRoot().toString().toUtf8());
    // The roots have to be read again after the variable changes, and before the first page makes
    // a request.
    ServiceRoots::reload();
    const HttpReply reply = testing_support::awaitTask(resilient_http_shim::send(
        "POST", QUrl(sandbox_->baseUrl().toString() + QStringLiteral("/api/user/LoginWithOtp")),
        HttpHeaders{{"Content-Type", "application/json"}}, R"({"email":"demo.student@pelskora.test","userOTP":"1234"})"));
    const QString token = json_kit::textForm(json_kit::valueAt(json_kit::parse(reply.body), "token"));
    if (token.isEmpty()) return;
    // Stored under the key that apiCall() reads back for its Authorization header.
    Preferences::instance().setString(QStringLiteral("token"), token);

    window_ = std::make_unique<QWidget>();
    // The theme goes on the window first, since the style sheet and the scaffold colour below are
    // both worked out from that window.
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
    // Lands in the same list as the navigator's pushes, but with empty arguments. The lambda holds
    // `this`, so the store must not call it after the world is gone.
    host.openRoute = [this](QObject*, const QString& route) { opened.append({route, {}}); };
    categories_ = new TestCategoryStore(host, scope_);
    scope_->provideInstance<TestCategoryStore>(QStringLiteral("TestCategoryStore"), categories_);
    // The solutions behind "Review" on the exam page.
    reports_ = new ReportsCategoryStore({}, scope_);
    scope_->provideInstance<ReportsCategoryStore>(QStringLiteral("ReportsCategoryStore"), reports_);
    // The exam page's plain insights (the cohort's scores, the weakest topic).
    scope_->provideInstance<ExamDetailInsights>(QStringLiteral("ExamDetailInsights"), new ExamDetailInsights(AccountHttp(), scope_));
    scope_->provideInstance<KitHost>(QStringLiteral("KitHost"), new ShellKitHost(scope_));
    // The series list's covers: the sandbox's illustrations, fetched like the app fetches pictures.
    scope_->provideInstance<IllustrationLookupService>(QStringLiteral("IllustrationLookupService"), new IllustrationLookupService(scope_));
    scope_->provideInstance<ImageLoader>(QStringLiteral("ImageLoader"), new NetworkImageCache(scope_));
    // Attached before the navigator exists, so the services above are in place when the first page
    // is built.
    AppScope::attach(window_.get(), scope_);
    auto* col = new QVBoxLayout(window_.get());
    col->setContentsMargins(0, 0, 0, 0);
    // The catalogue's own rows, and blank pages that record their arguments for the routes of
    // other features.
    Routes::resetForTests();
    StartupSteps steps;
    ModuleRegistry registry(steps);
    // The module writes its rows into the local registry; they reach the global route table with
    // the addRows() call that follows.
    mock_catalogue_module::registerModule(registry);
    Routes::addRows(registry.routes());
    QList<RouteRow> others;
    for (const QString& name :
         {QStringLiteral("dashboard"), QStringLiteral("mockLeaderboardScreen"), QStringLiteral("brainhome"), QStringLiteral("globalSearch"),
          QStringLiteral("testcategory"), QStringLiteral("bookMarkScreen1"), QStringLiteral("instructionScreen"),
          QStringLiteral("startsectioninstructionscreen"), QStringLiteral("examScreen"), QStringLiteral("practicetestExams"), QStringLiteral("testMasterExams"),
          QStringLiteral("rankListScreen"), QStringLiteral("examReportScreen"), QStringLiteral("solutionmasterreport"),
          QStringLiteral("getTrendAnalysisList"), QStringLiteral("topicQuickDrill"), QStringLiteral("challengeLauncher")}) {
        // Accepts arguments of any shape and builds an empty widget, so a push to another feature
        // succeeds and is recorded without that feature's services. A screen that starts using a
        // new outside route needs its name added to the list above.
        others.append(RouteRow{name, ArgumentShape::any, RouteTransition::instant, true, [](const RouteArgs&) -> QWidget* { return new QWidget; }, {}});
    }
    Routes::addRows(others);
    navigator_ = new Navigator(&Routes::onGenerateRouted, window_.get());
    // Observing starts before anything is pushed, so the first page opened by name is recorded as
    // well.
    recorder_ = std::make_unique<PushRecorder>(opened);
    navigator_->addObserver(recorder_.get());
    col->addWidget(navigator_);
    appNavigatorKey().attach(navigator_);
    // The screens' tour offers stay out of the way unless a test asks for them.
    for (const QString& tour : {QStringLiteral("mock_exam_home"), QStringLiteral("exam_detail_insights")})
        testing_support::awaitTask(WalkthroughService::instance().markTutorialDismissed(tour));
    // Set last, so true means that every step above has run.
    ready_ = true;
}

MockCatalogueWorld::~MockCatalogueWorld() {
    // Has to precede window_.reset(): the layout made the navigator a child of the window, so it
    // is deleted with it and navigator_ dangles from then on.
    if (navigator_ && recorder_) navigator_->removeObserver(recorder_.get());
    window_.reset();
    // The stores are closed only if attempts() was used, and after the window, so no page is left
    // on screen that could still read them.
    if (attempts_) {
        BoxStore::instance().closeAll();
        AppDatabase::instance().close();
    }
    Routes::resetForTests();
    if (ready_ || !oldApiRoot_.isNull()) {
        // Null stands for "was not set", so the variable is removed instead of being left behind
        // as an empty one.
        if (oldApiRoot_.isNull()) qunsetenv("PELSKORA_API_ROOT");
        else qputenv("PELSKORA_API_ROOT", oldApiRoot_);
        ServiceRoots::reload();
    }
    sandbox_.reset();
    SecureTokenStore::instance().resetForTesting();
    ThemeManager::resetForTests();
    // dirs_ is destroyed after this body, so the global path is cleared while the folders' owner
    // still exists.
    AppSupportFolder::setPath(QString());
}

// Swaps the answer given to later connectivity queries: a list holding "wifi" or "none", whatever
// method is called. No change event is sent from here, so a screen notices when it next asks. The
// constructor uses it too, to start online.
void MockCatalogueWorld::setOnline(bool online) {
    const QString kind = online ? QStringLiteral("wifi") : QStringLiteral("none");
    testing_support::setFakeHandler(messenger_, QString::fromLatin1(engine::channels::kConnectivity),
                                    [kind](const engine::MethodCall&) -> QVariant { return QStringList{kind}; });
}

void MockCatalogueWorld::showPage(QWidget* page) {
    // The builder hands back the one widget it was given instead of making a new one, so the route
    // can be built just once.
    auto route = std::make_shared<PageRoute>(RouteTransition::instant, RouteSettings{QStringLiteral("host"), {}}, [page] { return page; });
    navigator_->push(route);
    // Forgets pushes from earlier pages, so `opened` afterwards holds what this page opened.
    opened.clear();
    window_->show();
    // A window that is not exposed is only warned about; the test goes on and its own checks
    // decide.
    if (!QTest::qWaitForWindowExposed(window_.get())) qWarning("mock catalogue window not exposed");
    QTest::qWait(100);
}

// Unlike showPage(), this leaves `opened` alone, and the route opened here is itself recorded.
// Clear the list before acting on the page if the next push is what matters.
void MockCatalogueWorld::open(const QString& route, const QVariant& arguments) {
    window_->show();
    if (!QTest::qWaitForWindowExposed(window_.get())) qWarning("mock catalogue window not exposed");
    // The push resolves only when its page is popped; the page is up at once.
    startTask(QStringLiteral("test open ") + route, ignoreResult(navigator_->pushNamed(route, arguments)));
    QTest::qWait(100);
}

AttemptEngineServices& MockCatalogueWorld::attempts() {
    // Later calls return the same object, so the storage is set up and provided to the scope once.
    // The destructor also takes a non-null attempts_ as the sign that there are stores to close.
    if (attempts_) return *attempts_;
    attempts_ = testing_support::attemptServicesOnDisk(dirs_.appSupport(), scope_, QStringLiteral("app.db"));
    scope_->provideInstance<AttemptEngineServices>(QStringLiteral("AttemptEngineServices"), attempts_);
    return *attempts_;
}

namespace {
// Sends a request as the signed-in student, outside the app's own services, and waits for the
// parsed reply. A null `body`, the default, is sent as no bytes at all instead of the text "null".
Json apiCall(const QUrl& root, const QByteArray& method, const QString& path, const Json& body = Json()) {
    const QString token = Preferences::instance().getString(QStringLiteral("token")).value_or(QString());
    // Trailing slashes are stripped because one is added when the path is joined: a root ending in
    // "/api/" would otherwise give "/api//UserExam".
    QString base = root.toString();
    while (base.endsWith(QLatin1Char('/'))) base.chop(1);
    const HttpReply reply = testing_support::awaitTask(resilient_http_shim::send(
        method, QUrl(base + QLatin1Char('/') + path), HttpHeaders{{"Content-Type", "application/json"}, {"Authorization", token.toUtf8()}},
        body.is_null() ? QByteArray() : QByteArray::fromStdString(body.dump())));
    return json_kit::parse(reply.body);
}
}  // namespace

// Follows the steps of a real sitting: create the attempt, read the paper, post the answers under
// the attempt's id, then ask for the report. It talks to the sandbox directly, so an open screen
// learns of the attempt only when it loads again.
QString MockCatalogueWorld::takeMock(const QString& examId, int answers, bool submit) {
    const QUrl root = sandbox_->apiRoot();
    const Json created = apiCall(root, "POST", QStringLiteral("UserExam/createFullTestUserExam"),
                                 Json{{"exam_id", examId.toStdString()}, {"start_time", "2026-01-01T09:00:00.000Z"},
                                      {"end_time", "2026-01-01T10:00:00.000Z"}});
    const QString ue = json_kit::textForm(json_kit::valueAt(created, "_id"));
    const Json paper = apiCall(root, "GET", QStringLiteral("Exam/getAllQuestion/") + examId);
    int n = 0;
    for (const Json& q : json_kit::asArray(paper)) {
        // Counts before comparing: with `answers` 2, questions 1 and 2 are answered and the third
        // ends the loop. Zero answers nothing, and a number beyond the paper's length answers the
        // whole paper.
        if (++n > answers) break;
        // Every third question gets "B" and the others "A", so questions 1 to 6 give A, A, B, A,
        // A, B. The pattern is fixed, which keeps the results the same from run to run.
        apiCall(root, "POST", QStringLiteral("UserAnswer/v2/createFullTestAnswer"),
                Json{{"userExam_id", ue.toStdString()}, {"question_id", json_kit::valueAt(q, "_id")},
                     {"selected_option", n % 3 ? "A" : "B"}, {"timePerQuestion", "00:00:45"}});
    }
    // This GET is what hands the attempt in. Without it the attempt stays open on the server and
    // the returned id is the one a screen can offer to resume.
    if (submit) apiCall(root, "GET", QStringLiteral("v2/getReportBySubmitV2/") + ue);
    return ue;
}

// Uses other endpoints than takeMock() to create and answer, but the same report request to
// submit. The attempt's id is not returned.
void MockCatalogueWorld::takeTest(const QString& examId) {
    const QUrl root = sandbox_->apiRoot();
    const Json created = apiCall(root, "POST", QStringLiteral("v2/UserExam/create"),
                                 Json{{"exam_id", examId.toStdString()}, {"userExamType", "All Questions"}, {"mainUserExam_id", ""},
                                      {"start_time", "2026-01-01T09:00:00.000Z"}, {"end_time", "2026-01-01T09:15:00.000Z"}, {"isPractice", false}});
    const QString ue = json_kit::textForm(json_kit::valueAt(created, "_id"));
    const Json paper = apiCall(root, "GET", QStringLiteral("Exam/getAllQuestion/") + examId);
    for (const Json& q : json_kit::asArray(paper))
        apiCall(root, "POST", QStringLiteral("UserAnswer/v2/createV2"),
                Json{{"userExam_id", ue.toStdString()}, {"question_id", json_kit::valueAt(q, "_id")}, {"selected_option", "A"},
                     {"attempted", true}, {"time", "00:01:00"}});
    apiCall(root, "GET", QStringLiteral("v2/getReportBySubmitV2/") + ue);
}

// Goes to the sandbox's control path under baseUrl(), not the API root, and carries no token. The
// result says whether the sandbox accepted the order, not whether a fault has been served yet.
bool MockCatalogueWorld::fault(const QString& pathPrefix, const QString& mode, int count) {
    const Json body{{"path_prefix", pathPrefix.toStdString()}, {"mode", mode.toStdString()}, {"count", count}};
    const HttpReply reply = testing_support::awaitTask(resilient_http_shim::send(
        "POST", QUrl(sandbox_->baseUrl().toString() + QStringLiteral("/__sandbox/faults")), HttpHeaders{{"Content-Type", "application/json"}},
        QByteArray::fromStdString(body.dump())));
    return reply.statusCode == 200;
}

// Both day counts are relative to now and may be negative: -10 and -7 describe a window that
// opened ten days ago and closed seven days ago. Place it before opening the page, or make the
// page reload.
bool MockCatalogueWorld::placeMockWindow(const QString& examId, int opensInDays, int closesInDays) {
    const Json body{{"exam", examId.toStdString()}, {"opens_in_days", opensInDays}, {"closes_in_days", closesInDays}};
    const HttpReply reply = testing_support::awaitTask(resilient_http_shim::send(
        "POST", QUrl(sandbox_->baseUrl().toString() + QStringLiteral("/__sandbox/mocks/window")), HttpHeaders{{"Content-Type", "application/json"}},
        QByteArray::fromStdString(body.dump())));
    return reply.statusCode == 200;
}

bool MockCatalogueWorld::addSeriesMocks(const QString& categoryId, int count) {
    const Json body{{"from", "mock-grand-1"}, {"category", categoryId.toStdString()}, {"count", count}};
    const HttpReply reply = testing_support::awaitTask(resilient_http_shim::send(
        "POST", QUrl(sandbox_->baseUrl().toString() + QStringLiteral("/__sandbox/mocks/series")), HttpHeaders{{"Content-Type", "application/json"}},
        QByteArray::fromStdString(body.dump())));
    return reply.statusCode == 200;
}

bool MockCatalogueWorld::scheduleVariety() {
    // The first mock's window is not touched here. The second request is sent only if the first
    // succeeded, so false can mean that just one window was tried.
    return placeMockWindow(QStringLiteral("mock-grand-2"), 2, 5) && placeMockWindow(QStringLiteral("mock-sectional-1"), -10, -7);
}

bool MockCatalogueWorld::shotOf(QWidget* widget, const QString& name) {
    const QString dir = build_paths::built(QStringLiteral("screenshots/mock_catalogue"));
    QDir().mkpath(dir);
    // Runs the event loop briefly so that pending layout and paint work is done before the widget
    // is grabbed.
    QTest::qWait(80);
    return testing_support::saveShot(widget->grab(), dir + QLatin1Char('/') + name + QStringLiteral(".png"));
}

bool MockCatalogueWorld::shot(const QString& name) { return shotOf(window_.get(), name); }

// Returns as soon as `done` holds, so a generous limit costs time only when a check fails. `done`
// is called repeatedly and should be cheap and safe to repeat.
bool MockCatalogueWorld::waitFor(const std::function<bool()>& done, int ms) { return QTest::qWaitFor(done, ms); }

}  // namespace mock_catalogue_testing
