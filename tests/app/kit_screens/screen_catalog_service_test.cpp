/*
 * Drives ScreenCatalogService against a fake server and a temporary preferences file, checking how
 * its first sync ends and what stays stored on the device. init builds fresh surroundings before
 * every test row: folders first, then preferences holding a token, then the transport and the
 * clock. Each test puts its preferences and server answers in place before it makes the service,
 * because the first call of all() starts the sync. Results are read back from the service's state
 * and message, from the count of seed requests and from the preferences that test and service
 * share.
 */
#include <QTest>

#include "app/helpers/clock.h"
#include "app/helpers/screen_registry.h"
#include "app/helpers/service_roots.h"
#include "app/modules/debug/store/screen_catalog_service.h"
#include "app/services/storage/app_support_folder.h"
#include "app/services/storage/preferences.h"
#include "tests/support/await_task.h"
#include "tests/support/fake_transport.h"
#include "tests/support/temp_app_dirs.h"
#include "tests/support/test_registry.h"

using testing_support::awaitTask;
using Answer = testing_support::FakeTransport::Answer;

// How a sync of the screen catalogue ends for each answer of the server: the state, the
// message, whether the seed was sent and whether the seeded mark is kept.
class ScreenCatalogServiceTest : public QObject {
    Q_OBJECT
    std::unique_ptr<testing_support::TempAppDirs> dirs_;
    std::unique_ptr<testing_support::FakeTransport> net_;
    VirtualClock clock_;

    // Answers are registered by URL path, so the path part of the API root goes in front: with a
    // root whose path is /api, "/screen-catalog" becomes "/api/screen-catalog".
    static QString path(const char* apiPath) { return QUrl(ServiceRoots::apiRoot()).path() + QLatin1String(apiPath); }
    static QByteArray entries(int n) {
        // Starting from Json::array() makes n = 0 serialise as an empty list rather than null.
        // With n = 2 the entries are named route0 and route1.
        Json list = Json::array();
        for (int i = 0; i < n; ++i) list.push_back({{"route_name", "route" + std::to_string(i)}, {"display_name", "Screen"}});
        return QByteArray::fromStdString(Json{{"data", {{"entries", list}}}}.dump());
    }
    // Runs the first sync as the screen's first load starts it, and waits for its end.
    static void runFirstSync(ScreenCatalogService& service) {
        awaitTask(service.all());
        // The end of all() is not taken as the end of the sync, so both final states are polled
        // for. On a timeout the macro returns from this helper only, and the caller still runs its
        // own comparisons.
        QTRY_VERIFY(service.syncState() == CatalogSyncState::seeded || service.syncState() == CatalogSyncState::error);
    }

private slots:
    void init() {
        dirs_ = std::make_unique<testing_support::TempAppDirs>();
        AppSupportFolder::setPath(dirs_->appSupport());
        // Preferences is one shared instance, so it is opened anew on a file in this row's own
        // folder. Rows rely on that: "all skipped" leaves the mark set, while "some new" right
        // after it has to start without one.
        Preferences::instance().open(AppSupportFolder::filePath(QStringLiteral("preferences.json")));
        Preferences::instance().setString(QStringLiteral("token"), QStringLiteral("tok-1"));
        net_ = std::make_unique<testing_support::FakeTransport>();
        clock_.setAutoAdvance(true);
        Clock::setSource(&clock_);
    }
    // Detaches the globals from this fixture: the clock source points at a member of this object,
    // and the folder path must be unset before dirs_ goes.
    void cleanup() {
        net_.reset();
        Clock::setSource(nullptr);
        AppSupportFolder::setPath(QString());
        dirs_.reset();
    }

    void syncOutcomes_data() {
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<bool>("seededBefore");
        QTest::addColumn<int>("serverEntries");
        QTest::addColumn<int>("seedStatus");
        QTest::addColumn<QByteArray>("seedBody");
        QTest::addColumn<bool>("seeded");  // the state that ends the run
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("seeds");
        // The mark ends up set only where it was set beforehand or where a seed succeeded. Entries
        // already on the server end in the seeded state without it.
        QTest::addColumn<bool>("markAfter");
        const QByteArray none;
        QTest::newRow("signed out") << false << false << 0 << 200 << none << false << "Not signed in — login required" << 0 << false;
        QTest::newRow("server has entries") << true << false << 3 << 200 << none << true << "Synced 3 screens from backend" << 0 << false;
        QTest::newRow("empty, mark set") << true << true << 0 << 200 << none << false << "Backend empty (seeded flag set — tap sync to retry)" << 0 << true;
        // Nothing new still counts as success if the server skipped some: upserted 0 with skipped
        // 12 passes, whereas "nothing taken" with 0 and 0 fails despite its HTTP 200.
        QTest::newRow("all skipped") << true << false << 0 << 200 << QByteArray(R"({"data":{"upserted":0,"skipped":12,"total":12}})") << true
                                     << "Backend already had all 12 screens" << 1 << true;
        QTest::newRow("some new") << true << false << 0 << 200 << QByteArray(R"({"data":{"upserted":5,"skipped":7}})") << true
                                  << "Seeded 5 new screens (7 unchanged)" << 1 << true;
        QTest::newRow("nothing taken") << true << false << 0 << 200 << QByteArray(R"({"data":{"upserted":0,"skipped":0}})") << false
                                       << "Seed failed (HTTP 200) — see logs" << 1 << false;
        // 1.5 cannot be a count, so the reply is rejected and the message carries -1 instead of
        // the real status 200.
        QTest::newRow("count not a whole number") << true << false << 0 << 200 << QByteArray(R"({"data":{"upserted":1.5}})") << false
                                                  << "Seed failed (HTTP -1) — see logs" << 1 << false;
        // 401 and 403 share one wording, 404 has its own, and 500 gets the general message that
        // quotes the status. The mark stays unset after each of them.
        QTest::newRow("401") << true << false << 0 << 401 << none << false << "Auth rejected — sign in again and retry" << 1 << false;
        QTest::newRow("403") << true << false << 0 << 403 << none << false << "Auth rejected — sign in again and retry" << 1 << false;
        QTest::newRow("404") << true << false << 0 << 404 << none << false << "API missing /screen-catalog — redeploy backend" << 1 << false;
        QTest::newRow("500") << true << false << 0 << 500 << none << false << "Seed failed (HTTP 500) — see logs" << 1 << false;
    }
    void syncOutcomes() {
        QFETCH(bool, signedIn);
        QFETCH(bool, seededBefore);
        QFETCH(int, serverEntries);
        QFETCH(int, seedStatus);
        QFETCH(QByteArray, seedBody);
        QFETCH(bool, seeded);
        QFETCH(QString, message);
        QFETCH(int, seeds);
        QFETCH(bool, markAfter);
        if (!signedIn) Preferences::instance().remove(QStringLiteral("token"));
        if (seededBefore) Preferences::instance().setBool(QLatin1String(ScreenCatalogService::kSeededKey), true);
        net_->on("GET", path("/screen-catalog"), Answer::json(200, entries(serverEntries)));
        // A row without its own body answers {}, which is still valid JSON. The route is
        // registered for every row, and the count below tells whether it was used.
        net_->on("POST", path("/admin/screen-catalog/bulk-seed"), Answer::json(seedStatus, seedBody.isEmpty() ? QByteArray("{}") : seedBody));
        ScreenCatalogService service;
        runFirstSync(service);
        QCOMPARE(service.syncState(), seeded ? CatalogSyncState::seeded : CatalogSyncState::error);
        QCOMPARE(service.statusMessage().value_or(QString()), message);
        QCOMPARE(net_->count("POST", path("/admin/screen-catalog/bulk-seed")), seeds);
        QCOMPARE(Preferences::instance().getBool(QLatin1String(ScreenCatalogService::kSeededKey)).value_or(false), markAfter);
    }

    // A failing read keeps the overrides; an override's empty fields keep the built-in values
    // except the description, which it always replaces.
    void overridesSurviveAFailedReadAndMerge() {
        const EnrichedScreenEntry first = ScreenRegistry::allEnriched().value(0);
        // Stored overrides form an object keyed by route name, so this one applies to the first
        // registry entry.
        const Json stored{{first.routeName.toStdString(), {{"display_name", "Renamed"}, {"deep_link", ""}, {"category", ""}, {"description", ""}}}};
        Preferences::instance().setString(QLatin1String(ScreenCatalogService::kOverridesKey), QString::fromStdString(stored.dump()));
        Preferences::instance().setBool(QLatin1String(ScreenCatalogService::kSeededKey), true);
        net_->on("GET", path("/screen-catalog"), Answer::json(500, "{}"));
        ScreenCatalogService service;
        const QList<EnrichedScreenEntry> all = awaitTask(service.all());
        QCOMPARE(all.value(0).displayName, QStringLiteral("Renamed"));
        QCOMPARE(all.value(0).deepLink, first.deepLink);
        QCOMPARE(all.value(0).category, first.category);
        QCOMPARE(all.value(0).description, QString());
        // The read fails with 500, yet the sync ends as seeded. The 1 in the message matches the
        // single stored override, since the reply body has no entries.
        QTRY_COMPARE(service.syncState(), CatalogSyncState::seeded);
        QCOMPARE(service.overrides().size(), 1);
        QCOMPARE(service.statusMessage().value_or(QString()), QStringLiteral("Synced 1 screens from backend"));
    }

    // An edit made offline stays on the device and is listed again after a restart.
    void anOfflineEditIsKept() {
        net_->on("POST", path("/admin/screen-catalog"), Answer::fail(testing_support::FakeTransport::Fault::Connection));
        net_->on("GET", path("/screen-catalog"), Answer::fail(testing_support::FakeTransport::Fault::Connection));
        EnrichedScreenEntry edit = ScreenRegistry::allEnriched().value(0);
        edit.displayName = QStringLiteral("Edited offline");
        {
            // The scope destroys the first service, so the second cannot take the edit from its
            // memory. With the GET failing too, the edit can only come from what save() stored,
            // although save() reported false.
            ScreenCatalogService service;
            QVERIFY(!awaitTask(service.save(edit)));
        }
        ScreenCatalogService restarted;
        QCOMPARE(awaitTask(restarted.all()).value(0).displayName, QStringLiteral("Edited offline"));
    }
};

REGISTER_TEST(ScreenCatalogServiceTest);
#include "screen_catalog_service_test.moc"
