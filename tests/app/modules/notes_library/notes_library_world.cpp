/*
 * Builds one window with its own messenger and app scope, and resets the shared HTTP cache,
 * offline queue and theme both before and after its life. The constructor signs in with the
 * sandbox's token and fills the scope with stores before it creates the navigator whose pages will
 * use them. Route requests from the navigator and from the notes store both end in `opened`, so a
 * test can read there where an action led. A test puts up a page with showPage() and can then take
 * a picture with shot(), which waits for folding cards to come to rest.
 */
#include "tests/app/modules/notes_library/notes_library_world.h"

#include <QDir>
#include <QTest>
#include <QVBoxLayout>

#include "app/core/app_scope.h"
#include "app/helpers/app_fonts.h"
#include "app/helpers/app_style_sheet.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/http/http_transport.h"
#include "app/helpers/navigator_key.h"
#include "app/helpers/theme_context.h"
#include "app/helpers/theme_manager.h"
#include "app/modules/attempt_engine/store/srs_service.h"
#include "app/modules/dashboard/dashboard.h"
#include "app/modules/notes_library/notes_library.h"
#include "app/modules/notes_library/view/notes_daily_review_screen.h"
#include "app/modules/notes_library/view/notes_topic_list_screen.h"
#include "app/modules/notes_library/view/srs_settings_screen.h"
#include "app/modules/video_catalogue/video_catalogue.h"
#include "app/services/cache/cached_http.h"
#include "app/services/enrichment/illustration_lookup_service.h"
#include "app/services/engagement/walkthrough_service.h"
#include "app/services/storage/preferences.h"
#include "app/services/sync/offline_queue.h"
#include "app/shell/navigator.h"
#include "app/shell/shell_kit_host.h"
#include "app/widgets/fold_box.h"
#include "app/widgets/fold_chevron.h"
#include "engine/channel_names.h"
#include "tests/app/support/sandbox_api_root.h"
#include "tests/support/build_paths.h"
#include "tests/support/fake_channels.h"
#include "tests/support/save_shot.h"

namespace notes_library_testing {

NotesWorld::NotesWorld(testing_support::SandboxApiRoot& sandbox, bool dark) : messenger_(std::make_unique<engine::Messenger>()) {
    // The flag is static, so the fonts are loaded by the first world of the process and shared by
    // the later ones.
    static bool fontsLoaded = false;
    if (!fontsLoaded) {
        AppFonts::load({build_paths::appFonts()});
        fontsLoaded = true;
    }
    messenger_->makeCurrent();
    OfflineQueue::instance().resetForTesting();
    CachedHttp::clearAll();
    HttpTransport::setCurrent(nullptr);
    Clock::setSource(nullptr);
    ThemeManager::resetForTests();
    Navigator::setAnimationsEnabled(false);
    // The handler reads `connectivity` at each call, so a test can change the field midway and the
    // next query gets the new value.
    testing_support::setFakeHandler(*messenger_, QString::fromLatin1(engine::channels::kConnectivity),
                                    [this](const engine::MethodCall&) -> QVariant { return connectivity; });
    token_ = sandbox.demoToken();
    Preferences::instance().setString(QStringLiteral("token"), token_);
    Preferences::instance().setString(QStringLiteral("user_id"), QStringLiteral("demo"));
    // The tours stay out of the way unless a test asks for them.
    Preferences::instance().setBool(WalkthroughService::dismissedKey(QStringLiteral("notes_home")), true);
    for (const char* id : {"notes_topic_list", "daily_review", "srs_settings"})
        Preferences::instance().setString(WalkthroughService::seenKey(QString::fromLatin1(id)), QStringLiteral("1"));

    window_ = std::make_unique<QWidget>();
    // The brightness is set first because the style sheet and the scaffold colour below are both
    // worked out from this window.
    theme_context::setDark(window_.get(), dark);
    window_->setStyleSheet(AppStyleSheet::build(window_.get()));
    QPalette palette = window_->palette();
    palette.setColor(QPalette::Window, AppTokens::scaffold(window_.get()));
    window_->setPalette(palette);
    window_->setAutoFillBackground(true);
    window_->resize(900, 900);
    scope_ = new AppScope(nullptr, window_.get());
    NotesCategoryStore::Host host;
    // The store's own route requests carry no arguments, so they are recorded with an empty map.
    host.openRoute = [this](QObject*, const QString& route) { opened.append({route, {}}); };
    store_ = new NotesCategoryStore(host, scope_);
    scope_->provideInstance<NotesCategoryStore>(QStringLiteral("NotesCategoryStore"), store_);
    srs_ = new SrsService(Preferences::instance(), scope_);
    scope_->provideInstance<SrsService>(QStringLiteral("SrsService"), srs_);
    // Content bookmarks of notes go through the lecture store's calls.
    scope_->provideInstance<VideoCategoryStore>(QStringLiteral("VideoCategoryStore"), new VideoCategoryStore({}, ApiService(), scope_));
    scope_->provideInstance<IllustrationLookupService>(QStringLiteral("IllustrationLookupService"), new IllustrationLookupService(scope_));
    scope_->provideInstance<KitHost>(QStringLiteral("KitHost"), new ShellKitHost(scope_));
    // The notes search asks the home store, as in the app.
    scope_->provideInstance<HomeStore>(QStringLiteral("HomeStore"), new HomeStore({}, scope_));
    AppScope::attach(window_.get(), scope_);
    auto* col = new QVBoxLayout(window_.get());
    col->setContentsMargins(0, 0, 0, 0);
    navigator_ = new Navigator(
        [this](const RouteSettings& request) {
            const QString name = request.name.value_or(QString());
            // Copied here because the builder may run after `request`, a reference, is gone; the
            // lambda below keeps its own copy.
            const QVariant args = request.arguments;
            opened.append({name, args.toMap()});
            std::function<QWidget*()> build = [] { return new QWidget; };
            if (name == notes_library::topicListRoute())
                build = [args] { return new NotesTopicListScreen(NotesTopicListScreen::Args::fromRoute(args)); };
            if (name == notes_library::dailyReviewRoute()) build = [] { return new NotesDailyReviewScreen(); };
            return std::make_shared<PageRoute>(RouteTransition::instant, request, build);
        },
        window_.get());
    col->addWidget(navigator_);
    appNavigatorKey().attach(navigator_);
}

NotesWorld::~NotesWorld() {
    // The window goes first, taking its child widgets with it while the messenger and the
    // temporary storage still exist. Left to the member destructors, it would outlive the resets
    // below, and widgets could then touch state that had just been cleared.
    window_.reset();
    CachedHttp::clearAll();
    OfflineQueue::instance().resetForTesting();
    ThemeManager::resetForTests();
}

void NotesWorld::showPage(QWidget* page) {
    auto route = std::make_shared<PageRoute>(RouteTransition::instant, RouteSettings{QStringLiteral("host"), {}}, [page] { return page; });
    navigator_->push(route);
    // Drops whatever was recorded up to and including this push, so `opened` starts empty for the
    // test's own actions.
    opened.clear();
    window_->show();
    if (!QTest::qWaitForWindowExposed(window_.get())) qWarning("notes window not exposed");
    QTest::qWait(100);
}

bool NotesWorld::shot(const QString& name) {
    const QString dir = build_paths::built(QStringLiteral("screenshots/notes_library"));
    // Saving an image does not create missing folders, so the path is made first.
    QDir().mkpath(dir);
    QTest::qWait(120);
    // A card still folding would be caught half-faded.
    const auto folding = [this] {
        // Both the box and its chevron must be at rest. The widgets are looked up again on each
        // poll, so cards rebuilt during the wait are covered too. After five seconds of movement
        // shot() returns false and writes no file.
        for (const auto* fold : window_->findChildren<FoldBox*>())
            if (fold->folding()) return true;
        for (const auto* chevron : window_->findChildren<FoldChevron*>())
            if (chevron->turning()) return true;
        return false;
    };
    if (!QTest::qWaitFor([&] { return !folding(); }, 5000)) return false;
    return testing_support::saveShot(window_->grab(), dir + QLatin1Char('/') + name + QStringLiteral(".png"));
}

}  // namespace notes_library_testing
