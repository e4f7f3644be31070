#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>
#include <algorithm>
#include <memory>

#include "app/helpers/http/resilient_http_shim.h"
#include "app/helpers/service_roots.h"
#include "app/models/json_kit.h"
#include "app/modules/dashboard/store/home_start.h"
#include "app/modules/dashboard/store/home_store.h"
#include "app/services/cache/cached_http.h"
#include "app/services/storage/preferences.h"
#include "app/services/sync/offline_queue.h"
#include "engine/channel_names.h"
#include "engine/messenger.h"
#include "tests/support/await_task.h"
#include "tests/support/fake_channels.h"
#include "tests/app/support/sandbox_api_root.h"
#include "tests/support/temp_storage.h"
#include "tests/support/test_registry.h"

using testing_support::awaitTask;

// The home store against the sandbox over real connections, signed in as the demo student:
// what the home shows follows what the student did, and the home's loads run side by side.
class HomeSandboxTest : public QObject {
    Q_OBJECT
    std::unique_ptr<testing_support::SandboxApiRoot> sandbox_;
    std::unique_ptr<testing_support::TempStorage> dirs_;
    std::unique_ptr<engine::Messenger> messenger_;

private slots:
    void initTestCase() {
        sandbox_ = std::make_unique<testing_support::SandboxApiRoot>();
        QVERIFY(sandbox_->started());
    }
    void cleanupTestCase() { sandbox_.reset(); }
    void init() {
        dirs_ = std::make_unique<testing_support::TempStorage>();
        messenger_ = std::make_unique<engine::Messenger>();
        messenger_->makeCurrent();
        OfflineQueue::instance().resetForTesting();
        testing_support::setFakeHandler(*messenger_, QString::fromLatin1(engine::channels::kConnectivity),
                                        [](const engine::MethodCall&) -> QVariant { return QStringList{QStringLiteral("wifi")}; });
        sandbox_->reset();
        const QString token = sandbox_->demoToken();
        QVERIFY(!token.isEmpty());
        Preferences::instance().setString(QStringLiteral("token"), token);
        Preferences::instance().setString(QStringLiteral("user_id"), QStringLiteral("demo"));
    }
    void cleanup() {
        OfflineQueue::instance().resetForTesting();
        messenger_.reset();
        dirs_.reset();
    }

    // Opening a video puts it at the head of the continue strip; removing it takes it off for
    // good; clearing the inbox empties it on the server.
    void homeFollowsTheStudent() {
        HomeStore store;
        awaitTask(store.onCreateVideoNoteHistoryCall(QStringLiteral("vid-neph-1"), QStringLiteral("video")));
        QVERIFY(store.createVideoNoteHistory().has_value());
        awaitTask(store.onGetHomePageListApiCall());
        QVERIFY(!store.getHomeListData().isEmpty());
        const HomePageWatchingModel first = store.getHomeListData().first();
        QCOMPARE(first.sId.value_or(QString()), QStringLiteral("vid-neph-1"));

        QVERIFY(awaitTask(store.removeContinueItem(first.historyId.value_or(QString()), first.type.value_or(QString()))));
        for (const auto& row : store.getHomeListData()) QVERIFY(row.sId != first.sId);

        awaitTask(store.onGetNotificationListApiCall());
        QVERIFY(!store.getNotificationList().isEmpty());
        awaitTask(store.onDeleteNotificationCall());
        awaitTask(store.onGetNotificationListApiCall());
        QVERIFY(store.getNotificationList().isEmpty());
    }

    // The home's loads started together against the sandbox, beside the same calls made one
    // after another with a bare ApiService (response cache emptied before each run).
    void startTimeAgainstBackToBack() {
        HomeStore store;
        ApiService bare;
        QList<qint64> together, inTurn;
        constexpr int kRounds = 9;
        for (int round = 0; round < kRounds; ++round) {
            CachedHttp::clearAll();
            HomeStart start(HomeStart::storeSteps(store, nullptr));
            QSignalSpy done(&start, &HomeStart::finished);
            start.run();
            QVERIFY(start.allSettled() || done.wait(20000));
            QVERIFY(start.failedSteps().isEmpty());
            together << start.elapsedMs();

            CachedHttp::clearAll();
            QElapsedTimer timer;
            timer.start();
            awaitTask(bare.showUserDetails([] {}));
            awaitTask(bare.getFeaturedList());
            awaitTask(bare.getAllOffer());
            awaitTask(bare.getMockTestDetails());
            awaitTask(bare.getHomePageHistoryList());
            inTurn << timer.elapsed();
        }
        std::sort(together.begin(), together.end());
        std::sort(inTurn.begin(), inTurn.end());
        const int mid = kRounds / 2;
        const double ratio = double(qMax<qint64>(1, together[mid])) / double(qMax<qint64>(1, inTurn[mid]));
        qInfo().noquote() << QStringLiteral("home start (median of %1): %2 ms side by side, %3 ms back to back, ratio %4")
                                 .arg(kRounds).arg(together[mid]).arg(inTurn[mid]).arg(ratio, 0, 'f', 2);
        QVERIFY(store.userDetails().has_value());
        // Loose bound: the machine is shared, so only a start that lost its parallelism fails. The
        // sandbox answers one request at a time on loopback, so both runs take a few milliseconds
        // and a scheduling hiccup of that size is not a lost parallelism.
        QVERIFY2(ratio <= 2.0 || together[mid] - inTurn[mid] <= 5, qPrintable(QString::number(ratio)));
    }
};

REGISTER_TEST(HomeSandboxTest);
#include "home_sandbox_test.moc"
