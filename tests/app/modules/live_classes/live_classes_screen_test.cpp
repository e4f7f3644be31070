/*
 * Runs the live class screens against a sandbox server, from the module's routes down to the
 * cards, the detail and the meeting page. The tests act through clicks, key presses and direct
 * store calls, then wait until the visible widgets match, since replies arrive through the event
 * loop. Server state is changed on purpose through the sandbox's own endpoints: a class is
 * started, or a list is made to fail. Counts therefore build on one another within a test, and
 * moving a step changes the numbers expected after it.
 */
#include <QLineEdit>
#include <QTest>

#include "app/core/app_scope.h"
#include "app/core/module_registry.h"
#include "app/modules/live_classes/store/meeting_store.h"
#include "app/modules/live_classes/view/live_class_card.h"
#include "app/modules/live_classes/view/live_class_detail_screen.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/kit_text_field.h"
#include "app/modules/live_classes/view/live_class_lists.h"
#include "app/modules/live_classes/view/live_class_main_screen.h"
#include "app/widgets/pill_tab.h"
#include "app/services/live_class/live_class_notification_service.h"
#include "app/services/live_class/live_class_service.h"
#include "app/helpers/http/resilient_http_shim.h"
#include "app/shell/navigator.h"
#include "tests/support/await_task.h"
#include "app/widgets/sheet_parts.h"
#include "tests/app/support/sandbox_screen_world.h"
#include "app/modules/live_classes/view/zoom_meeting_screen.h"
#include "app/widgets/shared_views/app_cached_image.h"
#include "app/widgets/shared_views/app_refresh.h"
#include "app/widgets/shared_views/empty_state.h"
#include "tests/support/test_registry.h"

namespace live_classes_module {
// Declared by hand, so the namespace and signature must match the module's definition; a mismatch
// shows up only when linking.
void registerModule(ModuleRegistry& registry);
}

namespace {

// Collects the descendants of one type that are really on screen. findChildren also returns
// widgets on hidden tabs and copies awaiting deletion, so counting without the isVisible() filter
// would mix the cards of several tabs.
template <class T>
QList<T*> liveShown(QWidget* root) {
    QList<T*> out;
    for (T* w : root->findChildren<T*>())
        if (w->isVisible()) out << w;
    return out;
}

}  // namespace

// The live classes against the sandbox: the three tabs with the seeded classes, the reminder
// toggle on an upcoming card and the recordings of attended classes (light and dark).
class LiveClassesScreenTest : public QObject {
    Q_OBJECT
private slots:
    void road_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    // One long walk: live tab, join and return, a class started on the server, upcoming with
    // reminder and search, recordings, then the detail. It runs once per theme, and each
    // screenshot name carries the theme so the two runs do not overwrite each other.
    void road() {
        QFETCH(bool, dark);
        testing_support::SandboxScreenWorld world(QStringLiteral("live_classes"), dark, {1000, 900});
        QVERIFY(world.ready());
        QObject owner;
        // The services are put into the scope before the page is opened, so the screen and this
        // test share them; the check on classes->isReminded() further down relies on that.
        auto* classes = new LiveClassService(nullptr, &owner);
        world.scope()->provideInstance<LiveClassService>(QStringLiteral("LiveClassService"), classes);
        world.scope()->provideInstance<LiveClassNotificationService>(QStringLiteral("LiveClassNotificationService"),
                                                                     new LiveClassNotificationService(*classes, nullptr, nullptr, &owner));
        StartupSteps steps;
        ModuleRegistry registry(steps);
        live_classes_module::registerModule(registry);
        // The routes come from the registry, so the module has to be registered first, and the
        // page can be opened by name only after this line.
        world.useRoutes(registry.routes());
        world.open(QStringLiteral("liveclassmainscreen"));
        auto* screen = world.window()->findChild<LiveClassMainScreen*>();
        QVERIFY(screen);
        QVERIFY(world.waitFor([&] { return liveShown<LiveClassCard>(screen).size() == 1; }));
        const LiveClassCard* live = liveShown<LiveClassCard>(screen).first();
        QCOMPARE(live->pillText(), QStringLiteral("LIVE"));
        QCOMPARE(live->primaryButton()->label(), QStringLiteral("Join now"));
        // The Upcoming tab shows its count of 4 although it has not been opened yet, so that list
        // is loaded along with the live one.
        QVERIFY(world.waitFor([&] { return screen->tabButton(1)->count() == 4; }));
        QCOMPARE(screen->tabButton(0)->count(), qsizetype(1));
        QVERIFY(screen->tickerRunning());
        // Recordings still counts 0 here, before its tab is opened; the tab shows two cards once
        // it is clicked below.
        QCOMPARE(screen->tabButton(2)->count(), qsizetype(0));
        // Losing the focus or being hidden keeps the poll; suspended stops it; active restarts it.
        screen->applicationStateChanged(Qt::ApplicationInactive);
        QVERIFY(screen->tickerRunning());
        screen->applicationStateChanged(Qt::ApplicationHidden);
        QVERIFY(screen->tickerRunning());
        screen->applicationStateChanged(Qt::ApplicationSuspended);
        QVERIFY(!screen->tickerRunning());
        screen->applicationStateChanged(Qt::ApplicationActive);
        QVERIFY(screen->tickerRunning());
        QVERIFY(world.shot(QStringLiteral("live") + (dark ? QStringLiteral("_dark") : QStringLiteral("_light"))));

        // Join: the platform signs the meeting and the in-app meeting page opens with it; the
        // button stays "Opening Zoom…" until that page closes.
        LiveClassCard* joinCard = liveShown<LiveClassCard>(screen).first();
        joinCard->primaryButton()->click();
        // The page on top is the signal to go on: it appears only after the signing request has
        // been answered, so it cannot be expected right after the click.
        QVERIFY(world.waitFor([&] { return qobject_cast<ZoomMeetingScreen*>(world.navigator().topPage()) != nullptr; }));
        const auto* meeting = qobject_cast<ZoomMeetingScreen*>(world.navigator().topPage());
        // Only the presence of the signature is checked, while the key and the class id are fixed
        // by the sandbox and compared exactly.
        QVERIFY(!meeting->config().signature.isEmpty());
        QCOMPARE(meeting->config().sdkKey, QStringLiteral("sandbox-meeting-sdk-key"));
        QCOMPARE(meeting->config().meeting.sId.value_or(QString()), QStringLiteral("lc-101"));
        QVERIFY(joinCard->joining());
        QCOMPARE(joinCard->primaryButton()->label(), QStringLiteral("Opening Zoom…"));
        // Leaving the meeting page is what ends the joining state, so the label can be compared
        // only after the wait that follows.
        world.back();
        QVERIFY(world.waitFor([&] { return !joinCard->joining(); }));
        QCOMPARE(joinCard->primaryButton()->label(), QStringLiteral("Join now"));

        // The sandbox starts a scheduled class: the next now-live poll brings it in.
        const QUrl start(world.apiRoot().scheme() + QStringLiteral("://") + world.apiRoot().authority() + QStringLiteral("/__sandbox/liveclass/start"));
        const HttpReply started = testing_support::awaitTask(
            resilient_http_shim::post(start, {{"Content-Type", "application/json"}}, QByteArray(R"({"id": "lc-102"})")));
        QCOMPARE(started.statusCode, 200);
        auto* store = world.scope()->get<MeetingStore>();
        // Polls by hand and awaits the result, so the test does not depend on when the screen's
        // ticker next fires. One live class plus the started one gives 2.
        testing_support::awaitTask(store->pollNowLive());
        QCOMPARE(store->meetings().size(), 2);
        QVERIFY(world.waitFor([&] { return screen->tabButton(0)->count() == 2; }));
        // The started class still counts as upcoming after the poll, as polling refreshes only the
        // live list. The count drops from 4 to 3 once the upcoming list is fetched again.
        QVERIFY(world.waitFor([&] { return screen->tabButton(1)->count() == 4; }));
        testing_support::awaitTask(store->fetchUpComingMeeting());
        QVERIFY(world.waitFor([&] { return screen->tabButton(1)->count() == 3; }));

        screen->tabButton(1)->click();
        QVERIFY(world.waitFor([&] { return liveShown<LiveClassCard>(screen).size() == 3; }));
        LiveClassCard* next = liveShown<LiveClassCard>(screen).first();
        // Only the start of the pill is compared, since the minutes after "IN 5H" shrink while the
        // test runs.
        QVERIFY(next->pillText().startsWith(QStringLiteral("IN 5H")));
        next->calendarButton();  // present on upcoming cards
        next->primaryButton()->click();
        QVERIFY(world.waitFor([&] { return next->reminded(); }));
        QCOMPARE(next->primaryButton()->label(), QStringLiteral("Reminder set"));
        QVERIFY(classes->isReminded(next->meeting().meetingId.value_or(QString())));
        auto* upcoming = screen->findChild<LiveClassesUpcoming*>();
        // One of the three classes matches. Clearing the query has to bring back all three, which
        // shows that the search filters the view and does not drop classes from the list.
        upcoming->setQuery(QStringLiteral("grand round"));
        QVERIFY(world.waitFor([&] { return liveShown<LiveClassCard>(screen).size() == 1; }));
        upcoming->setQuery(QString());
        QVERIFY(world.waitFor([&] { return liveShown<LiveClassCard>(screen).size() == 3; }));
        QVERIFY(world.shot(QStringLiteral("upcoming") + (dark ? QStringLiteral("_dark") : QStringLiteral("_light"))));

        screen->tabButton(2)->click();
        QVERIFY(world.waitFor([&] { return liveShown<LiveClassCard>(screen).size() == 2; }));
        for (const LiveClassCard* c : liveShown<LiveClassCard>(screen)) {
            QCOMPARE(c->pillText(), QStringLiteral("RECORDED"));
            // Here the button is active, unlike that of a recording card built without a watch
            // action: the list supplies one.
            QVERIFY(c->primaryButton()->active());
        }
        QVERIFY(world.shot(QStringLiteral("recordings") + (dark ? QStringLiteral("_dark") : QStringLiteral("_light"))));

        // A recording's card opens its detail, which reloads the class by its id.
        QTest::mouseClick(liveShown<LiveClassCard>(screen).first(), Qt::LeftButton, {}, QPoint(20, 20));
        // Waits for a detail that is visible and has finished loading. Checking only that it
        // exists would let the comparisons below run against the class as the list handed it over.
        QVERIFY(world.waitFor([&] {
            auto* d = world.window()->findChild<LiveClassDetailScreen*>();
            return d && d->isVisible() && !d->loading();
        }));
        auto* detail = world.window()->findChild<LiveClassDetailScreen*>();
        QCOMPARE(detail->meeting()->sId.value_or(QString()), QStringLiteral("lc-090"));
        auto* pill = detail->findChild<KitText*>(QStringLiteral("statusPill"));
        QVERIFY(pill);
        QCOMPARE(pill->text(), QStringLiteral("RECORDED"));
        bool hasOpen = false;
        for (auto* b : detail->findChildren<sheet_parts::CtaButton*>()) hasOpen = hasOpen || b->accessibleName() == QStringLiteral("Open recording");
        QVERIFY(hasOpen);
        // The tags as chips, the host with an avatar; F5 reloads the class.
        QWidget* tags = nullptr;  // a rebuild leaves earlier copies until they are deleted
        // Looks only for visible chips, for the reason given above, and repeats the search until
        // the rebuilt row is on screen.
        QVERIFY(world.waitFor([&] {
            for (auto* w : detail->findChildren<QWidget*>(QStringLiteral("LiveClassTags")))
                if (w->isVisible()) tags = w;
            return tags != nullptr;
        }));
        QCOMPARE(tags->findChildren<KitText*>().first()->text(), QStringLiteral("Cardiology"));
        bool hostShown = false;
        for (auto* w : detail->findChildren<QWidget*>())
            hostShown = hostShown || (w->isVisible() && w->accessibleName() == QStringLiteral("Host Dr. Meera Iyer"));
        QVERIFY(hostShown);
        // The host's picture comes through the image cache at thumbnail size.
        AppCachedImage* avatar = nullptr;
        for (auto* image : detail->findChildren<AppCachedImage*>())
            if (image->isVisible() && image->accessibleName() == QStringLiteral("Host Dr. Meera Iyer")) avatar = image;
        QVERIFY(avatar);
        QCOMPARE(avatar->size(), QSize(48, 48));
        // The expected width comes from the app's own function for the current performance tier,
        // so the check holds on fast and slow machines alike.
        QCOMPARE(avatar->decodeWidth(), appImageDecodeWidth(AppImageKind::thumbnail, currentPerformanceTier()));
        auto* puller = detail->findChild<AppRefresh*>(QStringLiteral("LiveClassDetailRefresh"));
        QVERIFY(puller);
        // The key goes to the refresh widget, which is given the focus first. The refresh must
        // have begun by the time the key click returns; without that check the wait for its end
        // could pass before anything had started.
        puller->setFocus();
        QTest::keyClick(puller, Qt::Key_F5);
        QVERIFY(puller->refreshing());
        QVERIFY(world.waitFor([&] { return !puller->refreshing(); }));
        QVERIFY(world.shot(QStringLiteral("detail") + (dark ? QStringLiteral("_dark") : QStringLiteral("_light"))));
    }

    // The lists' dead ends: a search that matches nothing offers "Clear filters", which brings the
    // classes back; recordings that fail to load say why with the status and "Retry" loads again.
    void emptyAndFailedLists_data() {
        // The fault column is a piece of JSON without braces, which the test splices into the
        // request body. The first row gives {"path_prefix": ..., "count": 100, "mode": "html",
        // "status": 404}.
        QTest::addColumn<QByteArray>("fault");
        QTest::addColumn<QString>("error");
        QTest::newRow("refused with 404: the status") << QByteArray(R"("mode": "html", "status": 404)") << "Could not load recordings (404).";
        QTest::newRow("gateway 503: the failure's own text") << QByteArray(R"("mode": "503")") << "gateway 503";
    }
    // Takes one screen through an empty search and its reset, a failed recordings load and its
    // retry, and a pull on the Recordings tab. Later steps reuse the class counts noted earlier,
    // so their order is fixed.
    void emptyAndFailedLists() {
        QFETCH(QByteArray, fault);
        QFETCH(QString, error);
        testing_support::SandboxScreenWorld world(QStringLiteral("live_classes"), false, {1000, 800});
        QVERIFY(world.ready());
        const QString admin = world.apiRoot().scheme() + QStringLiteral("://") + world.apiRoot().authority();
        // Sends one control request to the sandbox and waits for the reply, so a fault or a
        // started class is in force before the next line runs.
        const auto adminCall = [&](const QByteArray& method, const QString& path, const QByteArray& body) {
            return testing_support::awaitTask(resilient_http_shim::send(method, QUrl(admin + path), {{"Content-Type", "application/json"}}, body));
        };
        // Set before the screen opens, so even the first load of the recordings fails. The count
        // of 100 leaves room for repeated requests without the fault running out.
        adminCall("POST", QStringLiteral("/__sandbox/faults"),
                  R"({"path_prefix": "/api/liveclass/attendance/me", "count": 100, )" + fault + "}");
        QObject owner;
        auto* classes = new LiveClassService(nullptr, &owner);
        world.scope()->provideInstance<LiveClassService>(QStringLiteral("LiveClassService"), classes);
        world.scope()->provideInstance<LiveClassNotificationService>(QStringLiteral("LiveClassNotificationService"),
                                                                     new LiveClassNotificationService(*classes, nullptr, nullptr, &owner));
        StartupSteps steps;
        ModuleRegistry registry(steps);
        live_classes_module::registerModule(registry);
        world.useRoutes(registry.routes());
        world.open(QStringLiteral("liveclassmainscreen"));
        auto* screen = world.window()->findChild<LiveClassMainScreen*>();
        QVERIFY(screen);
        // Finds the empty state on screen at the moment of the call, or null. It is called afresh
        // each time because another one may have taken its place after a tab change or reload.
        const auto shownEmpty = [&]() -> EmptyState* {
            const auto states = liveShown<EmptyState>(screen);
            return states.isEmpty() ? nullptr : states.first();
        };

        QTest::mouseClick(screen->tabButton(1), Qt::LeftButton, {}, screen->tabButton(1)->rect().center());
        QCOMPARE(screen->currentTab(), 1);
        auto* store = world.scope()->get<MeetingStore>();
        // The number of cards is compared with the store instead of a fixed figure. The check for
        // a non-empty list comes first, as 0 cards against 0 classes would otherwise pass before
        // the load.
        QVERIFY(world.waitFor([&] { return !store->meetingUpcoming().isEmpty() && liveShown<LiveClassCard>(screen).size() == store->meetingUpcoming().size(); }));
        const qsizetype scheduled = store->meetingUpcoming().size();
        auto* upcoming = screen->findChild<LiveClassesUpcoming*>();
        auto* searchBar = upcoming->findChild<KitTextField*>(QStringLiteral("LiveClassSearch"));
        QVERIFY(searchBar && searchBar->leadingIcon());
        QCOMPARE(searchBar->leadingIcon()->name(), QStringLiteral("search"));
        upcoming->setQuery(QStringLiteral("no such class anywhere"));
        QVERIFY(world.waitFor([&] { return shownEmpty() != nullptr; }));
        QCOMPARE(shownEmpty()->title(), QStringLiteral("No matches"));
        QCOMPARE(shownEmpty()->message(), QStringLiteral("Try a different keyword or clear the tag filter."));
        auto* clear = qobject_cast<sheet_parts::CtaButton*>(shownEmpty()->action());
        QVERIFY(clear);
        QCOMPARE(clear->label(), QStringLiteral("Clear filters"));
        clear->click();
        QVERIFY(world.waitFor([&] { return liveShown<LiveClassCard>(screen).size() == scheduled; }));
        // "Clear filters" must empty the search field too, not just the filter behind it.
        QCOMPARE(screen->findChild<QLineEdit*>()->text(), QString());

        QTest::mouseClick(screen->tabButton(2), Qt::LeftButton, {}, screen->tabButton(2)->rect().center());
        auto* recordings = screen->findChild<LiveClassesCompleted*>();
        QVERIFY(world.waitFor([&] { return recordings->error().has_value(); }));
        // Compared by its beginning, so the failure text may go on after "gateway 503". A mismatch
        // prints the whole error.
        QVERIFY2(recordings->error()->startsWith(error), qPrintable(*recordings->error()));
        QVERIFY(world.waitFor([&] { return shownEmpty() && shownEmpty()->title() == QStringLiteral("Couldn't load recordings"); }));
        QCOMPARE(shownEmpty()->message(), *recordings->error());
        // The fault has to be lifted before "Retry" is pressed, or the new load would run into it
        // again.
        adminCall("DELETE", QStringLiteral("/__sandbox/faults"), QByteArray());
        auto* retry = qobject_cast<sheet_parts::CtaButton*>(shownEmpty()->action());
        QVERIFY(retry);
        QCOMPARE(retry->label(), QStringLiteral("Retry"));
        retry->click();
        QVERIFY(world.waitFor([&] { return liveShown<LiveClassCard>(screen).size() == 2; }));
        QVERIFY(!recordings->error());

        // Pulling the Recordings tab reloads both class lists and leaves the recordings alone:
        // a class the sandbox starts moves from Upcoming to Live, and the attendance list, failing
        // again, is not asked.
        adminCall("POST", QStringLiteral("/__sandbox/faults"),
                  R"({"path_prefix": "/api/liveclass/attendance/me", "count": 100, )" + fault + "}");
        QCOMPARE(adminCall("POST", QStringLiteral("/__sandbox/liveclass/start"), QByteArray(R"({"id": "lc-102"})")).statusCode, 200);
        const qsizetype liveBefore = store->meetings().size();
        auto* pull = recordings->findChild<AppRefresh*>();
        QVERIFY(pull);
        // Started by a direct call, then checked at once for having begun, so the wait for its end
        // cannot succeed too early.
        pull->refresh();
        QVERIFY(pull->refreshing());
        QVERIFY(world.waitFor([&] { return !pull->refreshing(); }));
        // The same class accounts for both numbers: one more live, one fewer upcoming. Checking
        // both shows that the pull reloaded the two lists and not just one.
        QCOMPARE(store->meetings().size(), liveBefore + 1);
        QCOMPARE(store->meetingUpcoming().size(), scheduled - 1);
        // With the fault back in force, a request for the attendance list would have left an error
        // here. No error and the same two items mean that the recordings were not reloaded.
        QVERIFY(!recordings->error());
        QCOMPARE(recordings->items().size(), 2);

        // Opened alone, a list view scrolls without the main screen's pull-to-refresh.
        world.open(QStringLiteral("liveClassescompleted"));
        // The page on top is now the list itself, so the search for a refresh widget covers this
        // page and not the main screen beneath it.
        QVERIFY(world.waitFor([&] { return qobject_cast<LiveClassesCompleted*>(world.navigator().topPage()) != nullptr; }));
        QVERIFY(!world.navigator().topPage()->findChild<AppRefresh*>());
        // The predicate never matches, so the navigator pops as far as it can. The short wait then
        // runs the event loop, giving the closed pages time to be deleted while the services and
        // the sandbox world still exist.
        world.navigator().popUntil([](const auto&) { return false; });
        QTest::qWait(30);
    }
};

REGISTER_TEST(LiveClassesScreenTest);
#include "live_classes_screen_test.moc"
