/*
 * Opens the community's home, a thread and the search in a sandbox window, looks for cut texts and
 * takes a screenshot of each. SizedWorld prepares the stored preferences, the services in the
 * scope and the module's routes, in that order, before the test opens a screen. For each screen
 * the test then waits for loaded content, pauses briefly and only then measures, since an empty
 * screen would have little to cut.
 */
#include <QTest>

#include "app/core/app_scope.h"
#include "app/core/module_registry.h"
#include "app/modules/discussion/view/discussion_home_screen.h"
#include "app/modules/discussion/view/discussion_search_screen.h"
#include "app/modules/discussion/view/discussion_thread_screen.h"
#include "app/modules/discussion/store/discussion_search.h"
#include "app/services/community/discussion_count_cache.h"
#include "app/services/engagement/walkthrough_service.h"
#include "app/services/socket/in_app_push_socket_service.h"
#include "app/services/storage/preferences.h"
#include "app/widgets/kit_text_field.h"
#include "tests/app/support/sandbox_screen_world.h"
#include "tests/support/cut_text_check.h"
#include "tests/support/test_registry.h"

#include <QLineEdit>

namespace discussion_module {
// Declared by hand, so the signature must stay equal to the module's definition or the program
// will not link.
void registerModule(ModuleRegistry& registry);
}

namespace {

// The community's screens in a window of the given size, signed in as the demo student with
// the push socket connected.
struct SizedWorld {
    // Parent of the socket service and the count cache. Members are destroyed in reverse order, so
    // standing before the world keeps both services alive until the world that refers to them is
    // gone.
    QObject owner;
    testing_support::SandboxScreenWorld world;
    explicit SizedWorld(bool dark, QSize size) : world(QStringLiteral("discussion"), dark, size) {
        // Leaves the object without services or routes, so a test must check world.ready() before
        // it opens anything.
        if (!world.ready()) return;
        Preferences::instance().setString(QStringLiteral("user_id"), QStringLiteral("u-demo"));
        Preferences::instance().setString(WalkthroughService::seenKey(QStringLiteral("community_home")), QStringLiteral("2"));
        InAppPushSocketService::Dependencies deps;
        QString api = world.apiRoot().toString();
        // The socket's endpoint is the API root without its last four characters, "/api"; a root
        // with another ending is used unchanged.
        if (api.endsWith(QLatin1String("/api"))) api.chop(4);
        deps.endpoint = api;
        // Fixed to true, so the service's view of the foreground does not depend on which window
        // has the focus.
        deps.inForeground = [] { return true; };
        auto* socket = new InAppPushSocketService(deps, &owner);
        world.scope()->provideInstance<InAppPushSocketService>(QStringLiteral("InAppPushSocketService"), socket);
        world.scope()->provideInstance<DiscussionCountCache>(QStringLiteral("DiscussionCountCache"), new DiscussionCountCache(&owner));
        socket->connectAndRegister();
        StartupSteps steps;
        ModuleRegistry registry(steps);
        discussion_module::registerModule(registry);
        // Only the routes are taken from the registry; the startup steps collected beside them are
        // not run here.
        world.useRoutes(registry.routes());
    }
    // The texts of the window that need more room than they have.
    QStringList cuts() const { return testing_support::cutTexts(world.window()); }
};

}  // namespace

// The community's home, a thread and the search at the two window sizes the program is built
// for, light and dark: nothing is cut and the screenshots are kept to look at.
class DiscussionSizesTest : public QObject {
    Q_OBJECT
private slots:
    void screensAtEachSize_data() {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QSize>("size");
        QTest::newRow("1280x720 light") << false << QSize(1280, 720);
        QTest::newRow("1280x720 dark") << true << QSize(1280, 720);
        QTest::newRow("800x600 light") << false << QSize(800, 600);
        QTest::newRow("800x600 dark") << true << QSize(800, 600);
    }
    void screensAtEachSize() {
        QFETCH(bool, dark);
        QFETCH(QSize, size);
        SizedWorld w(dark, size);
        QVERIFY(w.world.ready());
        // Gives for instance "800x600_dark", which keeps the rows' screenshots under separate
        // names.
        const QString tag = QStringLiteral("%1x%2_%3").arg(size.width()).arg(size.height()).arg(dark ? "dark" : "light");

        w.world.open(QStringLiteral("discussionHome"));
        DiscussionHomeScreen* home = nullptr;
        QVERIFY(w.world.waitFor([&] { return (home = w.world.window()->findChild<DiscussionHomeScreen*>()) != nullptr; }));
        home->selectTab(DiscussionHomeScreen::trendingTab);
        // Both conditions matter: loading() alone could be false for a list that has nothing in
        // it.
        QVERIFY(w.world.waitFor([&] { return !home->loading() && !home->items().isEmpty(); }));
        QTest::qWait(150);
        QCOMPARE(w.cuts(), QStringList());
        QVERIFY(w.world.shot(QStringLiteral("size_home_") + tag));

        w.world.open(QStringLiteral("discussionThread"), QVariantMap{{"questionId", "q-card-003"}});
        DiscussionThreadScreen* thread = nullptr;
        QVERIFY(w.world.waitFor([&] {
            thread = w.world.window()->findChild<DiscussionThreadScreen*>();
            // The screen can be found before it has a store, so the pointer is tested before it is
            // used.
            return thread && thread->store() && !thread->store()->loading() && !thread->postCards().isEmpty();
        }));
        QTest::qWait(150);
        QCOMPARE(w.cuts(), QStringList());
        QVERIFY(w.world.shot(QStringLiteral("size_thread_") + tag));
        // Leaves the thread before the search opens; the thread pointer is not used after this.
        w.world.back();

        w.world.open(QStringLiteral("discussionSearch"));
        DiscussionSearchScreen* search = nullptr;
        QVERIFY(w.world.waitFor([&] { return (search = w.world.window()->findChild<DiscussionSearchScreen*>()) != nullptr; }));
        QTest::qWait(100);
        QTest::keyClicks(search->field()->lineEdit(), QStringLiteral("small squares"));
        // Typed text is searched only after a pause, so loading() can still be false just after
        // the keys. The non-empty results show that the search has really run.
        QVERIFY(w.world.waitFor([&] { return !search->search()->loading() && !search->search()->results().isEmpty(); }));
        QTest::qWait(150);
        QCOMPARE(w.cuts(), QStringList());
        QVERIFY(w.world.shot(QStringLiteral("size_search_") + tag));
    }
};

// The include below brings in the meta-object code that Q_OBJECT needs for a class defined in a
// .cpp file.
REGISTER_TEST(DiscussionSizesTest);
#include "discussion_sizes_test.moc"
