/*
 * Runs the home store and the home's start against scripted server answers, and checks what the
 * store publishes, what it sends and what it leaves behind in shared services. Each test builds
 * its own HomeWorld, registers answers by method and path, runs store actions to their end, then
 * reads back the store's values and, where they matter, the recorded requests, routes and toasts.
 * Tests of the whole start take their loads from kHomeLoads, and the test that walks through the
 * single actions takes its rows from actionRows(). Preferences, the sign-in session, the offline
 * queue and the analytics client are reached through process-wide access, so state set there can
 * outlast the test that set it. Replies are timed on the world's virtual clock, while their
 * handling still needs the real event loop.
 */
#include <QMap>
#include <QSignalSpy>
#include <QTest>
#include <functional>

#include "app/helpers/service_roots.h"
#include "app/models/json_kit.h"
#include "app/modules/dashboard/store/account_hold.h"
#include "app/modules/dashboard/store/home_start.h"
#include "app/services/engagement/analytics_service.h"
#include "app/services/recents/recent_video_entry.h"
#include "app/services/recents/recent_videos_service.h"
#include "app/services/session/sign_in_session.h"
#include "app/services/storage/preferences.h"
#include "tests/app/modules/dashboard/store/home_world.h"
#include "tests/support/await_task.h"
#include "tests/support/test_registry.h"

using home_testing::HomeWorld;
using testing_support::awaitTask;
using Answer = testing_support::FakeTransport::Answer;
using Fault = testing_support::FakeTransport::Fault;

namespace {

// The padding and the double spaces in the name are deliberate input:
// profileFailureKeepsOldProfile compares the stored name with this exact text, so the store has to
// keep it as received.
const QByteArray kUser = R"({"_id": "u1", "fullname": "  Asha   Rao ", "email": "asha@example.com"})";
const QByteArray kOffers = R"({"UpperBanner": [{"_id": "b1", "upperbanner_img": "/media/b1.png"}], "LowerBanner": []})";
const QByteArray kFeatured = R"({"video": [], "PDF": [], "test": []})";
const QByteArray kMocks = R"({"examCounts": 7})";

// Builds a history reply with one video row for each id, in the given order. For "h1" the row has
// "_id" "c-h1", "historyId" "h1" and the title "Lecture h1". The two ids differ on purpose, so
// code that reads "_id" where it needs "historyId" shows up in a comparison. Starting from an
// array makes an empty list give "[]" and not null.
QByteArray homeRows(const QStringList& historyIds) {
    Json rows = Json::array();
    for (const QString& id : historyIds)
        rows.push_back({{"_id", ("c-" + id).toStdString()}, {"historyId", id.toStdString()},
                        {"type", "video"}, {"title", ("Lecture " + id).toStdString()}});
    return QByteArray::fromStdString(rows.dump());
}

// Keeps the strip's order, which the removal tests depend on. A row without a history id adds an
// empty string and is not skipped, so a malformed row still shows in the comparison.
QStringList historyIds(const HomeStore& store) {
    QStringList out;
    for (const auto& row : store.getHomeListData()) out << row.historyId.value_or(QString());
    return out;
}

// The five loads of the home that go through the store, each with a server answer.
struct HomeLoad {
    // Has to match the string filledLoads() gives for the same value; a name that differs makes
    // the start tests compare unlike lists.
    QString name;
    QString path;
    QByteArray body;
};
// The order is the order in which filledLoads() tests the values, since startFillsAroundOneFailure
// compares the two as ordered lists. The bodies have to stay defined above this list: objects at
// namespace scope in one file are initialised from top to bottom, and the bodies are copied in
// here.
const QList<HomeLoad> kHomeLoads = {
    {QStringLiteral("userDetails"), QStringLiteral("/user/getUser"), kUser},
    {QStringLiteral("featuredContent"), QStringLiteral("/getFindFeatured"), kFeatured},
    {QStringLiteral("offerBanner"), QStringLiteral("/Banner/getBanner"), kOffers},
    {QStringLiteral("mockTestData"), QStringLiteral("/v3/getExamCount"), kMocks},
    {QStringLiteral("continueWatching"), QStringLiteral("/getHomePageHistory"), homeRows({"h1", "h2"})},
};

// Which of the home's values the store holds, by load name.
QStringList filledLoads(const HomeStore& store) {
    QStringList out;
    if (store.userDetails()) out << QStringLiteral("userDetails");
    if (store.featuredContent()) out << QStringLiteral("featuredContent");
    if (store.offerBanners()) out << QStringLiteral("offerBanner");
    if (store.mockTestDetails()) out << QStringLiteral("mockTestData");
    // An empty strip counts as not loaded, so the scripted history reply needs at least one row
    // for this name to appear.
    if (!store.getHomeListData().isEmpty()) out << QStringLiteral("continueWatching");
    return out;
}

// One action of the store as the server and the screens see it: what it sends, what it fills,
// and how a refusal leaves what it fills.
struct ActionRow {
    QByteArray method;
    QString path;
    // Must make the filled check true. For a list action that means at least one row, while "{}"
    // is enough for an action that holds a single value.
    QByteArray okBody;
    // Starts the action and returns its task. The rows use plain lambdas that pass on the store's
    // own task and are not coroutines themselves, so the lambda has nothing to keep alive while
    // the task waits.
    std::function<QCoro::Task<void>(HomeStore&)> run;
    std::function<bool(const HomeStore&)> filled;  // empty for the actions that publish nothing
    // False for an action that must leave isLoadingChanged silent. As the last field with a
    // default, it can be left out of a row; "history" is the row that sets it.
    bool usesLoadingFlag = true;
};

// Turns a getter for an optional value into a check that the value is there. Only the member
// pointer is captured, by value, so the check can sit in a static table and be used on the store
// of any later test.
template <typename T>
std::function<bool(const HomeStore&)> holds(const std::optional<T>& (HomeStore::*get)() const) {
    return [get](const HomeStore& store) { return (store.*get)().has_value(); };
}
// The same for list getters. A list that loaded with no rows cannot be told from one that never
// loaded, which is why the list bodies below carry one row each.
template <typename T>
std::function<bool(const HomeStore&)> lists(const QList<T>& (HomeStore::*get)() const) {
    return [get](const HomeStore& store) { return !(store.*get)().isEmpty(); };
}

// The keys are the action names used in everyActionFollowsItsRow_data, and a new action needs an
// entry in both places. The map is built on the first call and lives until the program ends, so
// the reference stays valid.
const QMap<QString, ActionRow>& actionRows() {
    static const QMap<QString, ActionRow> rows = {
        {"user", {"GET", "/user/getUser", kUser, [](HomeStore& s) { return s.onGetUserDetailsCall(nullptr); },
                  holds(&HomeStore::userDetails)}},
        {"progress", {"GET", "/getAllProgress", "{}", [](HomeStore& s) { return s.onGetProgressDetailsCall(nullptr); },
                      holds(&HomeStore::progressDetails)}},
        {"update", {"PUT", "/updateuser/u1", R"({"msg": "Profile updated"})",
                    [](HomeStore& s) { return s.onUpdateUserDetailsCall({QStringLiteral("u1")}, nullptr); },
                    holds(&HomeStore::updateUserDetails)}},
        {"mocks", {"GET", "/v3/getExamCount", kMocks, [](HomeStore& s) { return s.onGetMockTestDetailsCall(); },
                   holds(&HomeStore::mockTestDetails)}},
        {"offers", {"GET", "/Banner/getBanner", kOffers, [](HomeStore& s) { return s.onGetOffersCall(); },
                    holds(&HomeStore::offerBanners)}},
        {"featured", {"GET", "/getFindFeatured", kFeatured, [](HomeStore& s) { return s.onGetFeaturedListApiCall(nullptr); },
                      holds(&HomeStore::featuredContent)}},
        {"home", {"GET", "/getHomePageHistory", homeRows({"h1"}), [](HomeStore& s) { return s.onGetHomePageListApiCall(); },
                  lists(&HomeStore::getHomeListData)}},
        {"continue", {"GET", "/getWatchingHistory", R"([{"_id": "g1"}])",
                      [](HomeStore& s) { return s.onGetContinueListApiCall(); }, lists(&HomeStore::getContinueListData)}},
        {"notifications", {"GET", "/getUsernotification", R"([{"_id": "n1"}])",
                           [](HomeStore& s) { return s.onGetNotificationListApiCall(); },
                           lists(&HomeStore::getNotificationList)}},
        {"clear", {"DELETE", "/CleareNotification", "{}", [](HomeStore& s) { return s.onDeleteNotificationCall(); }, {}}},
        {"signout", {"POST", "/user/logOutUser", "{}", [](HomeStore& s) { return s.onSignoutUser(QStringLiteral("windows")); }, {}}},
        {"search", {"GET", "/getGlobalSearch", R"([{"_id": "s1"}])",
                    [](HomeStore& s) { return s.onGlobalSearchApiCall(QStringLiteral("ecg"), QStringLiteral("all")); },
                    lists(&HomeStore::globalSearchList)}},
        {"history", {"POST", "/CreateWatchingHistory", R"({"_id": "w1"})",
                     [](HomeStore& s) { return s.onCreateVideoNoteHistoryCall(QStringLiteral("v1"), QStringLiteral("video")); },
                     holds(&HomeStore::createVideoNoteHistory), false}},
        {"blogs", {"GET", "/Blog/getAll", R"([{"_id": "b1", "title": "Cardiology"}])",
                   [](HomeStore& s) { return s.onGetBlogsListApiCall(); }, lists(&HomeStore::getBlogsListData)}},
        {"blog", {"GET", "/Blog/getByBlogId/b1", R"({"_id": "b1"})",
                  [](HomeStore& s) { return s.onGetBlogDetailsApiCall(QStringLiteral("b1")); },
                  holds(&HomeStore::getBlogDetailsData)}},
        {"standards", {"GET", "/getStanderd", R"([{"_id": "st1", "name": "PG"}])",
                       [](HomeStore& s) { return s.onGetStanderdList(); }, lists(&HomeStore::standardList)}},
    };
    return rows;
}

// Returns at once when the steps are already settled, because a spy made after the signal was sent
// would wait for one that does not come. Otherwise it runs the event loop for up to five seconds.
// A timeout marks the test as failed but returns only from this helper, so the caller's next
// checks still run.
void awaitFinished(HomeStart& start) {
    if (start.allSettled()) return;
    QSignalSpy done(&start, &HomeStart::finished);
    QVERIFY(done.wait(5000));
}

}  // namespace

// Qt Test runs each private slot as a test, and one with a matching _data slot once for each row.
// There is no init or cleanup slot here, so a test sets up, and where needed puts back, its own
// state.
class HomeStoreTest : public QObject {
    Q_OBJECT
private slots:
    // The home's loads start together; one that fails leaves its value empty and the others
    // fill as usual.
    void startFillsAroundOneFailure_data() {
        QTest::addColumn<QString>("failing");
        QTest::addColumn<int>("status");
        // Five loads with two statuses each give ten rows, from "userDetails 500" to
        // "continueWatching 404".
        for (const HomeLoad& load : kHomeLoads) {
            QTest::addRow("%s 500", qPrintable(load.name)) << load.name << 500;
            QTest::addRow("%s 404", qPrintable(load.name)) << load.name << 404;
        }
    }
    void startFillsAroundOneFailure() {
        QFETCH(QString, failing);
        QFETCH(int, status);
        HomeWorld world;
        QStringList expected;
        for (const HomeLoad& load : kHomeLoads) {
            const bool fails = load.name == failing;
            // Each reply is held back by 100 on the virtual clock. A load that waited for
            // another's reply would therefore start at a later time, which the check of the start
            // times below can see; with instant replies it could not.
            world.on("GET", load.path, (fails ? Answer::json(status, "{}") : Answer::json(200, load.body)).after(100));
            // For a failing "offerBanner" this leaves userDetails, featuredContent, mockTestData
            // and continueWatching, in that order.
            if (!fails) expected << load.name;
        }
        HomeStart start(HomeStart::storeSteps(*world.store, nullptr));
        start.run();
        awaitFinished(start);

        QCOMPARE(filledLoads(*world.store), expected);
        QVERIFY(start.failedSteps().isEmpty());  // the store swallows its errors
        QVERIFY(!world.store->isLoading());
        // Neither a 404 nor a 500 on one of the loads may take the student to another page.
        QVERIFY(world.routes.isEmpty());
        // All five went out at the same moment: none waited for another's reply.
        QVERIFY(world.net.startTimes.size() >= kHomeLoads.size());
        // Covers every recorded start and not just the first five, so a retry or follow-up request
        // sent later than the others would fail here too.
        for (qint64 t : world.net.startTimes) QCOMPARE(t, world.net.startTimes.first());
    }

    // A step that throws is reported as failed and does not hold up the others.
    void throwingStepIsCounted() {
        HomeWorld world;
        for (const HomeLoad& load : kHomeLoads) world.on("GET", load.path, Answer::json(200, load.body));
        QList<HomeStart::Step> steps = HomeStart::storeSteps(*world.store, nullptr);
        // Index 1 puts the broken step between working ones, so a start that stopped at the first
        // failure would leave later loads empty. The co_return is not reached, but it makes the
        // lambda a coroutine: the exception is then kept in the task and comes out when the task
        // is awaited. Without it the lambda would be a plain function that throws while it is
        // being called.
        steps.insert(1, HomeStart::Step{QStringLiteral("broken"), []() -> QCoro::Task<void> {
                                            throw std::runtime_error("boom");
                                            co_return;
                                        }});
        HomeStart start(steps);
        start.run();
        awaitFinished(start);
        // Only the step that threw is listed, and the next check shows that all five real loads
        // still filled their values.
        QCOMPARE(start.failedSteps(), QStringList{QStringLiteral("broken")});
        QCOMPARE(filledLoads(*world.store).size(), kHomeLoads.size());
    }

    // A failed list load empties its list; a failed single-value load keeps the old value.
    void failureEmptiesListsButKeepsValues() {
        HomeWorld world;
        world.on("GET", QStringLiteral("/getUsernotification"),
                 QList<Answer>{Answer::json(200, R"([{"_id": "n1", "title": "Mock results"}])"), Answer::json(500, "{}")});
        world.on("GET", QStringLiteral("/getAllProgress"), QList<Answer>{Answer::json(200, "{}"), Answer::json(500, "{}")});
        // The answers are used in order, so round 0 gets the two 200 replies and fills both
        // values, and round 1 gets the two 500 replies.
        for (int round = 0; round < 2; ++round) {
            awaitTask(world.store->onGetNotificationListApiCall());
            awaitTask(world.store->onGetProgressDetailsCall(nullptr));
        }
        QVERIFY(world.store->getNotificationList().isEmpty());
        QVERIFY(world.store->progressDetails().has_value());
        // Shows that the second load really went to the server. Without this, the value could have
        // survived simply because nothing was asked.
        QCOMPARE(world.sent("GET", QStringLiteral("/getAllProgress")) >= 2, true);
    }

    // A 401 ends the sign-in session, whose notice opens the sign-in pages once, saying why: the
    // store opens none of its own.
    void profileFailureKeepsOldProfile_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("ended");
        QTest::newRow("server error") << 500 << false;
        QTest::newRow("signed out elsewhere") << 401 << true;
    }
    void profileFailureKeepsOldProfile() {
        QFETCH(int, status);
        QFETCH(bool, ended);
        HomeWorld world;
        world.on("GET", QStringLiteral("/user/getUser"), QList<Answer>{Answer::json(200, kUser), Answer::json(status, "{}")});
        awaitTask(world.store->onGetUserDetailsCall(nullptr));
        // Made after the first load, so it counts only what the failed load announces. A count of
        // 0 means that screens bound to the profile are not told of a change that did not happen.
        QSignalSpy changed(world.store.get(), &HomeStore::userDetailsChanged);
        awaitTask(world.store->onGetUserDetailsCall(nullptr));
        QCOMPARE(changed.count(), 0);
        QCOMPARE(world.store->userDetails()->fullname.value_or(QString()), QStringLiteral("  Asha   Rao "));
        QVERIFY(world.routes.isEmpty());
        // The two rows part here: a 500 leaves the session running and a 401 ends it, though the
        // old profile stays in both.
        QCOMPARE(SignInSession::instance().hasEnded(), ended);
        QVERIFY(!world.store->isLoading());
    }

    // The profile names the signed-in student: its id becomes the owner of queued writes. A
    // profile without an id, or a failed load, leaves the owner as it was.
    void profileNamesTheOwner_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("owner");
        // The id arrives as " u-7 " and is expected as "u-7": spaces around it must be gone before
        // it is stored, or the stored owner would not equal the real id.
        QTest::newRow("profile with id") << 200 << QByteArray(R"({"_id": " u-7 ", "fullname": "Asha"})") << "u-7";
        // "u1" is the id already stored when the profile arrives, and here it has to survive a
        // successful reply that names nobody.
        QTest::newRow("profile without id") << 200 << QByteArray(R"({"fullname": "Asha"})") << "u1";
        QTest::newRow("server error") << 500 << QByteArray("{}") << "u1";
    }
    void profileNamesTheOwner() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, owner);
        HomeWorld world;
        world.on("GET", QStringLiteral("/user/getUser"), Answer::json(status, body));
        awaitTask(world.store->onGetUserDetailsCall(nullptr));
        QCOMPARE(Preferences::instance().getString(QStringLiteral("user_id")).value_or(QString()), owner);
    }

    // The sign-in expired while writes waited: the server refused them (401) and the queue holds
    // them. The same student signs in again and the home reads the same profile, which changes
    // nothing on screen; the held writes still go, with the new sign-in.
    void aNewSignInOfTheSameStudentReleasesTheHeldWrites() {
        HomeWorld world;
        world.on("GET", QStringLiteral("/user/getUser"), Answer::json(200, kUser));
        awaitTask(world.store->onGetUserDetailsCall(nullptr));
        const QUrl write(ServiceRoots::apiRoot() + QStringLiteral("/UserAnswer/v2/createV2"));
        // The signed headers are made here, before the token changes. The check for "tok-2" at the
        // end therefore shows that the resend does not simply reuse the headers stored with the
        // write.
        OfflineQueue::instance().enqueue(QStringLiteral("answer:ue-1:q1"), QueuedMethod::post, QStringLiteral("mcq_answer_submit"), write,
                                         Json{{"question_id", "q1"}}, OfflineQueue::signedHeaders());
        world.on("POST", QStringLiteral("/UserAnswer/v2/createV2"), QList<Answer>{Answer::json(401, "{}"), Answer::json(201, "{}")});
        awaitTask(OfflineQueue::instance().flush());
        // A 401 must not use up the write. It stays in the queue, and the scripted 201 is left for
        // the second attempt.
        QCOMPARE(OfflineQueue::instance().pendingCount(), 1);

        Preferences::instance().setString(QStringLiteral("token"), QStringLiteral("tok-2"));
        // Reads the same profile as before, so neither a changed owner nor a changed value can be
        // what sets the queue going.
        awaitTask(world.store->onGetUserDetailsCall(nullptr));
        // The flush is not part of the awaited profile load and may still be running when that
        // returns, so the count is polled until it reaches 0.
        QTRY_COMPARE(OfflineQueue::instance().pendingCount(), 0);
        // Once the queue has drained, the newest request is the resent write. Its header holds the
        // bare token, with no scheme word before it.
        QCOMPARE(world.net.requests.last().headers.value("Authorization"), QByteArray("tok-2"));
    }

    // The server refuses a student's sign-in (a 401) and a sign-in follows on the same computer
    // with no sign-out between. Until its profile is read it may be anyone's: the home holds
    // nothing it loaded for the first sign-in. When the profile names another student, nothing of
    // the first shows either (its recent lectures go too); the same student keeps them.
    void aSignInAfterARefusedOneShowsNothingOfTheFirst_data() {
        QTest::addColumn<QByteArray>("profile");
        QTest::addColumn<bool>("recentsKept");
        QTest::newRow("another student") << QByteArray(R"({"_id": "u-b", "fullname": "Bilal Khan"})") << false;
        QTest::newRow("the same student") << kUser << true;
    }
    void aSignInAfterARefusedOneShowsNothingOfTheFirst() {
        QFETCH(QByteArray, profile);
        QFETCH(bool, recentsKept);
        AccountHold::watchSignIns();
        // The session object is shared by the whole process, and an earlier test may have left it
        // ended, as the 401 row of profileFailureKeepsOldProfile does. It is reset here for this
        // test and again at the end for the next one.
        SignInSession::instance().resetForTesting();
        HomeWorld world;
        for (const HomeLoad& load : kHomeLoads) world.on("GET", load.path, Answer::json(200, load.body));
        HomeStart start(HomeStart::storeSteps(*world.store, nullptr));
        start.run();
        awaitFinished(start);
        // The later check for an empty store means something only if all five values were there
        // first.
        QCOMPARE(filledLoads(*world.store).size(), kHomeLoads.size());
        RecentVideoEntry lecture;
        lecture.videoId = QStringLiteral("v-a");
        lecture.title = QStringLiteral("Stable angina");
        awaitTask(RecentVideosService::instance().recordOpen(lecture));

        SignInSession::instance().noteRefused(QByteArrayLiteral("tok-1"));
        QVERIFY(SignInSession::instance().hasEnded());
        Preferences::instance().setString(QStringLiteral("token"), QStringLiteral("tok-2"));
        // Between the filled store and this check there is no store call and no turn of the event
        // loop after the new token is written. The values must therefore go as part of the refusal
        // or the token change itself, not with some later reload.
        QCOMPARE(filledLoads(*world.store), QStringList());

        world.on("GET", QStringLiteral("/user/getUser"), Answer::json(200, profile));
        awaitTask(world.store->onGetUserDetailsCall(nullptr));
        // Only the profile was asked for again, so the other four values stay empty even when the
        // same student returns; they are not brought back from before the refusal.
        QCOMPARE(filledLoads(*world.store), QStringList{QStringLiteral("userDetails")});
        // Unlike the store's values, the recent lectures wait for the profile to say who signed
        // in: with "u1" again the one entry stays, with "u-b" it goes.
        QCOMPARE(awaitTask(RecentVideosService::instance().all()).size(), recentsKept ? 1 : 0);
        SignInSession::instance().resetForTesting();
    }

    // After the profile load, loaded or not, the home hands the student's id (the one the profile
    // named, else the stored one) and the stored profile keys to analytics; without an id nothing.
    void analyticsIdentityFollowsProfile_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("storedId");  // "-": no "user_id" kept
        QTest::addColumn<QStringList>("calls");
        // The second property is sent as "speciality" although its preference key is
        // "user_speciality"; "exam_target" has the same name in both places.
        const QStringList profile{"property exam_target=NEET PG", "property speciality=Medicine"};
        // The stored id is "u1", yet "u-7" is expected: the id from a fresh profile comes before
        // the stored one.
        QTest::newRow("profile names the id") << 200 << QByteArray(R"({"_id": "u-7"})") << "u1" << QStringList{"userId u-7"} + profile;
        QTest::newRow("profile failed: stored id") << 500 << QByteArray("{}") << "u1" << QStringList{"userId u1"} + profile;
        QTest::newRow("no id anywhere") << 500 << QByteArray("{}") << "-" << QStringList{};
        // An id that is stored but empty counts as no id. The profile properties are held back
        // too, although both are stored.
        QTest::newRow("empty id") << 500 << QByteArray("{}") << "" << QStringList{};
    }
    void analyticsIdentityFollowsProfile() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, storedId);
        QFETCH(QStringList, calls);
        HomeWorld world;
        Preferences& prefs = Preferences::instance();
        // Removing the key and storing an empty string are separate cases, and a QString column
        // cannot carry "absent" by itself, hence the marker.
        if (storedId == QLatin1String("-")) prefs.remove(QStringLiteral("user_id"));
        else prefs.setString(QStringLiteral("user_id"), storedId);
        prefs.setString(QStringLiteral("exam_target"), QStringLiteral("NEET PG"));
        prefs.setString(QStringLiteral("user_speciality"), QStringLiteral("Medicine"));
        QStringList seen;
        AnalyticsService::Client client;
        client.setUserId = [&](const QString& id) { seen << QStringLiteral("userId ") + id; };
        // The crash callbacks are set but record nothing, so the expected lists hold only the user
        // id and the properties.
        client.setCrashUserId = [](const QString&) {};
        client.setCrashKey = [](const QString&, const QString&) {};
        client.setUserProperty = [&](const QString& name, const QString& value) { seen << QStringLiteral("property ") + name + "=" + value; };
        // The client is set for the whole class, not for this test alone, and its callbacks refer
        // to the local list of calls. It has to be replaced before the function returns, or a
        // later profile load would write to a list that no longer exists.
        AnalyticsService::setClient(client);
        for (const HomeLoad& load : kHomeLoads)
            world.on("GET", load.path, load.name == QLatin1String("userDetails") ? Answer::json(status, body) : Answer::json(200, load.body));
        HomeStart start(HomeStart::storeSteps(*world.store, nullptr));
        start.run();
        awaitFinished(start);
        // Gives work still queued when the start finished a chance to reach the client before it
        // is removed. This also matters for the rows that expect no calls, where a late one would
        // otherwise go unseen.
        QCoreApplication::processEvents();
        AnalyticsService::setClient({});
        // The order counts as well: the user id first, then the exam target, then the speciality.
        QCOMPARE(seen, calls);
    }

    // Offline, each action takes its own path and none opens a route it cannot fill.
    void offlinePaths() {
        HomeWorld world;
        world.on("GET", QStringLiteral("/getHomePageHistory"), Answer::json(200, homeRows({"h1"})));
        // Fills the strip while still online, so that the check for "h1" below shows that an
        // offline load keeps the rows and does not empty them.
        awaitTask(world.store->onGetHomePageListApiCall());
        world.goOffline();
        const int before = world.net.requests.size();
        // Made after the online load, which moves the flag itself. From here on a count of 0 means
        // that no offline action raised it, even briefly.
        QSignalSpy loading(world.store.get(), &HomeStore::isLoadingChanged);

        awaitTask(world.store->onGetUserDetailsCall(nullptr));
        awaitTask(world.store->onGetProgressDetailsCall(nullptr));
        awaitTask(world.store->onGetHomePageListApiCall());
        awaitTask(world.store->onGetFeaturedListApiCall(nullptr));
        awaitTask(world.store->onUpdateUserDetailsCall({QStringLiteral("u1")}, nullptr));

        QCOMPARE(world.net.requests.size(), before);
        // Five actions together give one route and one toast. The lists are compared whole, so a
        // second action that also opened a page or showed the message would fail here.
        QCOMPARE(world.routes, QStringList{QStringLiteral("downloadednotescategory")});
        QCOMPARE(world.toasts, QStringList{QStringLiteral("No Internet Connection!")});
        QCOMPARE(historyIds(*world.store), QStringList{QStringLiteral("h1")});
        QCOMPARE(loading.count(), 0);
        QVERIFY(!world.store->isConnected());

        // Clearing notifications is sent whatever the monitor says.
        world.on("DELETE", QStringLiteral("/CleareNotification"), Answer::json(200, "{}"));
        awaitTask(world.store->onDeleteNotificationCall());
        QCOMPARE(world.sent("DELETE", QStringLiteral("/CleareNotification")), 1);
    }

    void profileUpdateBody_data() {
        QTest::addColumn<QStringList>("standardFor");
        QTest::addColumn<QString>("standardId");
        QTest::addColumn<QString>("preparingId");
        QTest::addColumn<QString>("sentStandard");
        QTest::addColumn<QStringList>("absentKeys");
        // Two kinds of empty are told apart: with no standards chosen the "standerd_for" key is
        // still sent, as an empty string, while an empty id leaves its key out altogether.
        QTest::newRow("empty lists and ids") << QStringList{} << QString() << QString() << QString()
                                             << QStringList{"standerd_id", "preparing_id"};
        // Of "PG" and "UG" only "PG" is sent, as a plain string and not as a list. With both ids
        // given, no key is expected to be absent.
        QTest::newRow("first standard only") << QStringList{"PG", "UG"} << QStringLiteral("s1") << QStringLiteral("p1")
                                             << QStringLiteral("PG") << QStringList{};
    }
    void profileUpdateBody() {
        QFETCH(QStringList, standardFor);
        QFETCH(QString, standardId);
        QFETCH(QString, preparingId);
        QFETCH(QString, sentStandard);
        QFETCH(QStringList, absentKeys);
        HomeWorld world;
        world.on("PUT", QStringLiteral("/updateuser/u1"), Answer::json(200, R"({"msg": "Profile updated"})"));
        HomeStore::ProfileUpdate update;
        update.userId = QStringLiteral("u1");
        update.fullname = QStringLiteral("Asha Rao");
        update.standardFor = standardFor;
        update.standardId = standardId;
        update.preparingId = preparingId;
        awaitTask(world.store->onUpdateUserDetailsCall(update, nullptr));

        const Json body = json_kit::parse(world.net.requests.last().body);
        // The default text separates a key that was left out from one sent empty. An absent
        // "standerd_for" would read "<missing>" and fail, where an empty default would hide it.
        QCOMPARE(QString::fromStdString(body.value("standerd_for", std::string("<missing>"))), sentStandard);
        // The update sets no state, yet the key must still be in the body with an empty value.
        QCOMPARE(QString::fromStdString(body.value("stateValue", std::string("<missing>"))), QString());
        for (const QString& key : absentKeys) QVERIFY2(!body.contains(key.toStdString()), qPrintable(key));
        QCOMPARE(world.store->updateUserDetails()->msg.value_or(QString()), QStringLiteral("Profile updated"));
    }

    void watchHistoryLeavesLoadingFlagAlone() {
        HomeWorld world;
        world.on("POST", QStringLiteral("/CreateWatchingHistory"), Answer::json(200, R"({"_id": "w1"})"));
        // The spy has to exist before the action runs, as a flag that went up and down again would
        // leave no trace in isLoading().
        QSignalSpy loading(world.store.get(), &HomeStore::isLoadingChanged);
        awaitTask(world.store->onCreateVideoNoteHistoryCall(QStringLiteral("v1"), QStringLiteral("video")));
        QCOMPARE(loading.count(), 0);
        QVERIFY(world.store->createVideoNoteHistory().has_value());
    }

    // Overlapping loads: the flag stays up until the last one ends, and of two runs of one
    // action the newer request's reply is kept even when the older one answers last.
    void overlappingLoads() {
        HomeWorld world;
        world.clock_.setAutoAdvance(false);  // the replies arrive when the test moves time
        // Answers go to requests in the order they are sent: the first search gets two rows after
        // 300, the second gets one row after 100, so the older reply comes last. The different row
        // counts let a size check tell which reply is shown.
        world.on("GET", QStringLiteral("/getGlobalSearch"),
                 QList<Answer>{Answer::json(200, R"([{"_id": "old"}, {"_id": "old2"}])").after(300),
                               Answer::json(200, R"([{"_id": "new"}])").after(100)});
        world.on("GET", QStringLiteral("/getUsernotification"), Answer::json(200, R"([{"_id": "n1"}])").after(10));
        QList<bool> flags;
        connect(world.store.get(), &HomeStore::isLoadingChanged, this, [&](bool on) { flags << on; });
        // The calls have to be made in this order, since it decides which search is the older one
        // and which answer each receives. The tasks are kept and not awaited yet, so all three
        // loads overlap.
        auto older = world.store->onGlobalSearchApiCall(QStringLiteral("ecg"), QStringLiteral("all"));
        auto newer = world.store->onGlobalSearchApiCall(QStringLiteral("ecg st"), QStringLiteral("all"));
        auto other = world.store->onGetNotificationListApiCall();
        // Lets the requests go out, moves time, then lets the replies (and the short pause
        // before publishing, a real timer) run.
        const auto moveTo = [&](qint64 ms) {
            QTest::qWait(20);
            world.clock_.advance(ms);
            QTest::qWait(20);
        };
        // The replies' handling runs on real timers: wait for it (a loaded machine is slow), the
        // virtual clock keeps what has arrived fixed.
        moveTo(50);
        QTRY_COMPARE(world.store->getNotificationList().size(), 1);
        QVERIFY(world.store->isLoading());  // both searches still run
        // Brings the clock to 150, past the newer search's 100 and short of the older one's 300.
        moveTo(100);
        QTRY_COMPARE(world.store->globalSearchList().size(), 1);
        // Lets the clock move by itself again. Without this the reply due at 300 would not arrive
        // and awaiting the older search would not end.
        world.clock_.setAutoAdvance(true);
        awaitTask(std::move(other));
        awaitTask(std::move(newer));
        awaitTask(std::move(older));
        // Checked again now that the older search has ended: had its late reply been published,
        // there would be two rows here.
        QCOMPARE(world.store->globalSearchList().size(), 1);
        QCOMPARE(world.store->globalSearchList().first().id.value_or(QString()), QStringLiteral("new"));
        // Three overlapping loads give one rise and one fall. A flag that each load set and
        // cleared for itself would add more entries.
        QCOMPARE(flags, (QList<bool>{true, false}));
    }

    // The strip's removal: the card leaves at once; a refusal brings it back at its place even
    // when the reload cannot run.
    void continueItemRemoval_data() {
        QTest::addColumn<bool>("complete");
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<bool>("offlineAfter");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QStringList>("after");
        const QStringList without{QStringLiteral("h1"), QStringLiteral("h3")};
        // The removed card is the middle one, so putting it back at the end would give h1, h3, h2
        // and fail the comparison of order.
        const QStringList all{QStringLiteral("h1"), QStringLiteral("h2"), QStringLiteral("h3")};
        QTest::newRow("remove accepted") << false << Answer::json(200, "{}") << false << true << without;
        QTest::newRow("remove refused") << false << Answer::json(400, "{}") << false << false << all;
        QTest::newRow("remove server error") << false << Answer::json(500, "{}") << false << false << all;
        // This row and the last one go offline before the reply, so the full list has to come from
        // what the store kept itself. In the refused rows that stay online, a reload that lists h2
        // again would give the same result.
        QTest::newRow("remove unreachable, offline") << false << Answer::fail(Fault::Connection) << true << false << all;
        QTest::newRow("complete accepted") << true << Answer::json(200, "{}") << false << true << without;
        QTest::newRow("complete refused, offline") << true << Answer::json(400, "{}") << true << false << all;
    }
    void continueItemRemoval() {
        QFETCH(bool, complete);
        QFETCH(Answer, answer);
        QFETCH(bool, offlineAfter);
        QFETCH(bool, accepted);
        QFETCH(QStringList, after);
        HomeWorld world;
        // The server lists h2 again unless it accepted the change.
        world.on("GET", QStringLiteral("/getHomePageHistory"),
                 QList<Answer>{Answer::json(200, homeRows({"h1", "h2", "h3"})),
                               Answer::json(200, homeRows(accepted ? QStringList{"h1", "h3"} : QStringList{"h1", "h2", "h3"}))});
        // Answered a moment later, so that the test can go offline before the reply.
        world.on("DELETE", QStringLiteral("/deleteHistory/h2"), answer.after(10));
        // Both paths get the same answer, and the column for completing decides which of them is
        // called.
        world.on("POST", QStringLiteral("/markContinueComplete/h2"), answer.after(10));
        awaitTask(world.store->onGetHomePageListApiCall());

        QStringList seenAfterTap;
        // Records the first change only. A later one, such as the card coming back, must not
        // overwrite what the student saw right after the tap.
        connect(world.store.get(), &HomeStore::getHomeListDataChanged, this,
                [&] { if (seenAfterTap.isEmpty()) seenAfterTap = historyIds(*world.store); });
        // The call already starts the work, and the returned task is awaited only further down.
        // That gap lets the test go offline after the request has left and before its reply
        // arrives.
        auto task = complete ? world.store->markContinueComplete(QStringLiteral("h2"), QStringLiteral("video"))
                             : world.store->removeContinueItem(QStringLiteral("h2"), QStringLiteral("video"));
        if (offlineAfter) world.goOffline();
        QCOMPARE(awaitTask(std::move(task)), accepted);
        // Holds for the refused rows too: the card leaves before the server has answered, whatever
        // the answer turns out to be.
        QCOMPARE(seenAfterTap, (QStringList{QStringLiteral("h1"), QStringLiteral("h3")}));
        QCOMPARE(historyIds(*world.store), after);
    }

    // Each action sends its one request, fills its value, and on a refusal keeps a single value
    // but empties a list. Lists the server lets us keep for hours come back from that copy
    // instead, so they stay filled. Offline, no action but the clearing of notifications sends.
    void everyActionFollowsItsRow_data() {
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("refusal");
        QTest::addColumn<bool>("keptAfterRefusal");
        QTest::addColumn<bool>("sentOffline");
        // The name serves both as the label of the test row and as the key into actionRows(), so
        // it has to be spelled as it is there.
        const auto row = [](const char* name, int refusal, bool kept, bool offline = false) {
            QTest::newRow(name) << QString::fromLatin1(name) << refusal << kept << offline;
        };
        row("user", 500, true);
        row("progress", 500, true);
        row("update", 400, true);  // a 5xx is queued for later and answered "queued"
        row("mocks", 500, true);
        row("offers", 500, true);
        row("featured", 500, true);
        row("home", 500, false);
        row("continue", 500, false);
        row("notifications", 500, false);
        // This action and "signout" publish nothing and have no filled check, so their value in
        // the kept column is not looked at.
        row("clear", 500, true, true);
        row("signout", 500, true);
        row("search", 500, false);
        row("history", 500, true);
        row("blogs", 500, true);
        row("blog", 500, true);
        row("standards", 500, true);
    }
    void everyActionFollowsItsRow() {
        QFETCH(QString, action);
        QFETCH(int, refusal);
        QFETCH(bool, keptAfterRefusal);
        QFETCH(bool, sentOffline);
        // On a const map the index operator returns a copy, and the reference keeps that copy
        // alive to the end of the function. An unknown name gives an empty row and no error, and
        // running that would throw.
        const ActionRow& a = actionRows()[action];
        HomeWorld world;
        world.on(a.method, a.path, QList<Answer>{Answer::json(200, a.okBody), Answer::json(refusal, "{}")});
        QList<bool> flags;
        connect(world.store.get(), &HomeStore::isLoadingChanged, this, [&](bool on) { flags << on; });

        awaitTask(a.run(*world.store));
        QCOMPARE(world.sent(a.method, a.path), 1);
        // An empty std::function tests as false and throws when called, so actions that publish
        // nothing have to be skipped here and again after the refusal.
        if (a.filled) QVERIFY(a.filled(*world.store));
        QCOMPARE(flags, (a.usesLoadingFlag ? QList<bool>{true, false} : QList<bool>{}));

        // Without this jump a list still served from its kept copy would send nothing on the
        // second run: the count would stay at 1 and the refusal would not be reached.
        world.clock_.advance(25LL * 3600 * 1000);  // past every kept copy's lifetime
        awaitTask(a.run(*world.store));
        QCOMPARE(world.sent(a.method, a.path), 2);
        if (a.filled) QCOMPARE(a.filled(*world.store), keptAfterRefusal);
        QVERIFY(!world.store->isLoading());

        world.goOffline();
        awaitTask(a.run(*world.store));
        // Two requests went out online, so the total stays at 2, except for "clear", which sends a
        // third.
        QCOMPARE(world.sent(a.method, a.path), sentOffline ? 3 : 2);
    }

    // The history id and the type are both required. The first call lacks the id and the second
    // lacks the type; each returns false without sending anything.
    void continueItemWithoutIdsDoesNothing() {
        HomeWorld world;
        const int before = world.net.requests.size();
        QCOMPARE(awaitTask(world.store->removeContinueItem(QString(), QStringLiteral("video"))), false);
        QCOMPARE(awaitTask(world.store->markContinueComplete(QStringLiteral("h1"), QString())), false);
        QCOMPARE(world.net.requests.size(), before);
    }
};

// A Q_OBJECT class defined in a source file needs its moc output included after the class, as that
// code refers to the full definition.
REGISTER_TEST(HomeStoreTest);
#include "home_store_test.moc"
