/*
 * Builds the surroundings the attempt view tests run in and takes them down again. The constructor
 * points the process-wide stores (preferences, boxes, database) at this world's own directory,
 * then builds the services on them and a window with scope and navigator on top. The destructor
 * goes the other way: window, services, stores. As the stores are shared by the whole process, two
 * worlds alive at once would disturb each other. A test usually stores sessions, calls showPage()
 * and then reads `opened` to see which routes its view asked for.
 */
#include "app/services/engagement/walkthrough_service.h"
#include "tests/app/modules/attempt_engine/view/attempt_views_world.h"

#include <QDir>
#include <QTest>
#include <QVBoxLayout>

#include "app/core/app_scope.h"
#include "app/helpers/app_fonts.h"
#include "app/helpers/app_style_sheet.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/navigator_key.h"
#include "app/helpers/theme_context.h"
#include "app/helpers/theme_manager.h"
#include "app/services/platform/exam_mode_service.h"
#include "app/services/storage/app_database.h"
#include "app/services/storage/app_support_folder.h"
#include "app/services/storage/box.h"
#include "app/services/storage/box_store.h"
#include "app/services/storage/preferences.h"
#include "app/services/storage/secure_token_store.h"
#include "app/shell/navigator.h"
#include "app/shell/shell_kit_host.h"
#include "tests/support/build_paths.h"
#include "tests/support/save_shot.h"

namespace attempt_views_testing {

AttemptViewsWorld::AttemptViewsWorld(bool dark) {
    // Fonts belong to the whole process, so only the first world loads them.
    static bool fontsLoaded = false;
    if (!fontsLoaded) {
        AppFonts::load({build_paths::appFonts()});
        fontsLoaded = true;
    }
    messenger_.makeCurrent();
    QDir().mkpath(dirs_.appSupport());
    // Set before the preferences are opened, because their file is named through this folder.
    AppSupportFolder::setPath(dirs_.appSupport());
    SecureTokenStore::instance().resetForTesting();
    Preferences::instance().open(AppSupportFolder::filePath(QStringLiteral("preferences.json")));
    // The attempt screens offer their tour a second after they open; the offer would cover the
    // question these tests drive (the tour's own test takes it back).
    for (const char* tour : {"mcq_attempt", "mock_attempt"}) WalkthroughService::instance().markTaken(QString::fromLatin1(tour));
    // Whatever an earlier test left open is closed before the box folder moves to this world's
    // directory.
    AppDatabase::instance().close();
    BoxStore::instance().closeAll();
    BoxStore::instance().setFolder(dirs_.appSupport());
    ThemeManager::resetForTests();
    Navigator::setAnimationsEnabled(false);
    // A wake lock that finishes at once, so exam mode can run without touching the device's power
    // settings.
    ExamModeService::instance().setWakeLock([](bool) -> QCoro::Task<void> { co_return; });

    AttemptEngineDependencies d;
    d.preferences = &Preferences::instance();
    d.boxes = &BoxStore::instance();
    d.examMode = &ExamModeService::instance();
    d.databasePath = [path = dirs_.appSupport() + QStringLiteral("/notes.db")] { return path; };
    d.deviceName = [] { return QStringLiteral("Test desk"); };
    owner_ = std::make_unique<QObject>();
    // The services hang on owner_, not on the window, so services_ stays valid until owner_ is
    // reset, even after closeWindow().
    services_ = new AttemptEngineServices(d, owner_.get());
    services_->sessions().bootstrap();

    window_ = std::make_unique<QWidget>();
    theme_context::setDark(window_.get(), dark);
    // As the app's root does: the scaffold colour behind the pages and the token style sheet
    // for Qt's own widgets (scroll bars).
    window_->setStyleSheet(AppStyleSheet::build(window_.get()));
    QPalette palette = window_->palette();
    palette.setColor(QPalette::Window, AppTokens::scaffold(window_.get()));
    window_->setPalette(palette);
    window_->setAutoFillBackground(true);
    window_->resize(900, 760);
    scope_ = new AppScope(nullptr, window_.get());
    scope_->provideInstance<AttemptEngineServices>(QStringLiteral("AttemptEngineServices"), services_);
    // As the root does: sheets and dialogs of the views open in the shell's overlays.
    scope_->provideInstance<KitHost>(QStringLiteral("KitHost"), new ShellKitHost(scope_));
    AppScope::attach(window_.get(), scope_);
    auto* col = new QVBoxLayout(window_.get());
    col->setContentsMargins(0, 0, 0, 0);
    navigator_ = new Navigator(
        [this](const RouteSettings& request) {
            // Recorded before the route is made; a request without a name is kept with an empty
            // one. Tests compare this list instead of looking for real screens.
            opened.append({request.name.value_or(QString()), request.arguments.toMap()});
            return std::make_shared<PageRoute>(RouteTransition::instant, request, [] { return new QWidget; });
        },
        window_.get());
    col->addWidget(navigator_);
    // Like the root's navigator, it answers for views outside its pages (sheets, dialogs).
    appNavigatorKey().attach(navigator_);
}

AttemptViewsWorld::~AttemptViewsWorld() {
    // The views go while the services they use still exist, and the services go before their
    // stores are closed.
    window_.reset();
    owner_.reset();
    BoxStore::instance().closeAll();
    SecureTokenStore::instance().resetForTesting();
    AppDatabase::instance().close();
    ThemeManager::resetForTests();
    AppSupportFolder::setPath(QString());
}

void AttemptViewsWorld::closeWindow() {
    if (window_) window_->close();
    window_.reset();
    // Both pointed at children of the window and would dangle after the reset.
    navigator_ = nullptr;
    scope_ = nullptr;
    QTest::qWait(50);  // the deferred deletions of the closed window
}

void AttemptViewsWorld::showPage(QWidget* page) {
    auto route = std::make_shared<PageRoute>(RouteTransition::instant, RouteSettings{QStringLiteral("host"), {}}, [page] { return page; });
    navigator_->push(route);
    // Drops what was recorded while the page was set up, so one entry later means one route opened
    // by the view under test.
    opened.clear();
    window_->show();
    if (!QTest::qWaitForWindowExposed(window_.get())) qWarning("attempt views window not exposed");
    settle();
}

void AttemptViewsWorld::store(const McqSessionState& session) {
    BoxStore::instance().openBox(QStringLiteral("active_mcq_sessions")).put(session.sessionId, session.toMap());
}

McqSessionState AttemptViewsWorld::session(const QString& id, McqSessionType type, const QString& examName, qint64 savedAgoMs) {
    McqSessionState s;
    s.sessionId = id;
    s.userExamId = id;
    s.sessionType = type;
    s.examName = examName;
    s.mockExamId = QStringLiteral("exam-") + id;
    s.totalQuestions = 40;
    // Counted from 0: index 11 is question 12, the last of the twelve answered below (0 to 11).
    s.currentQuestionIndex = 11;
    for (int i = 0; i < 12; ++i) {
        McqQuestionAnswer a;
        a.questionId = QStringLiteral("q%1").arg(i);
        a.questionIndex = i;
        a.selectedOptionId = QStringLiteral("a");
        s.answers.append(a);
    }
    s.elapsedSeconds = 1260;
    s.wallClockElapsedSeconds = 1300;
    s.startedAt = IsoInstant::fromMs(Clock::nowMs() - 1'800'000);
    s.lastSaveTimestamp = Clock::nowMs() - savedAgoMs;
    return s;
}

bool AttemptViewsWorld::shot(const QString& name) {
    const QString dir = build_paths::built(QStringLiteral("screenshots/attempt_engine"));
    QDir().mkpath(dir);
    // Lets pending layout and painting finish before the window is grabbed.
    settle(60);
    return testing_support::saveShot(window_->grab(), dir + QLatin1Char('/') + name + QStringLiteral(".png"));
}

// Keeps the event loop running for the whole time, so tasks and deferred deletions move on; it
// checks no condition.
void AttemptViewsWorld::settle(int ms) { QTest::qWait(ms); }

}  // namespace attempt_views_testing

namespace attempt_views_testing {

void AttemptViewsWorld::signIn(const QString& token) {
    SecureTokenStore::instance().resetForTesting();
    Preferences::instance().setString(QStringLiteral("token"), token);
}

}  // namespace attempt_views_testing
