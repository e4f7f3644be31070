#include <QCoroSignal>
#include <QTest>

#include "app/helpers/app_skin_service.h"
#include "app/services/platform/remote_config_service.h"
#include "app/shell/remote_skin_sync.h"
#include "engine/channel_error.h"
#include "engine/channel_names.h"
#include "engine/messenger.h"
#include "tests/support/await_task.h"
#include "tests/support/test_registry.h"

namespace {

// Releases the remote-config fetch when the test says so: a server that accepted the request
// and has not answered yet.
class FetchGate : public QObject {
    Q_OBJECT
signals:
    void open();
};

}  // namespace

// Runs a start and gives the error it ended with (empty when it ended normally).
QCoro::Task<QString> startAndCatch(RemoteSkinSync& sync) {
    try {
        auto start = sync.start();
        co_await std::move(start);
    } catch (const std::exception& e) {
        co_return QString::fromUtf8(e.what());
    }
    co_return QString();
}

// Runs a start and says when it has finished, so a test can look at it half-way.
QCoro::Task<void> startAndFlag(RemoteSkinSync& sync, bool& done) {
    auto start = sync.start();
    co_await std::move(start);
    done = true;
}

class RemoteSkinSyncTest : public QObject {
    Q_OBJECT
    engine::Messenger* messenger_ = nullptr;
    QStringList calls_;
    QList<QVariantMap> args_;
    QString served_;  // the skin the server's document holds once fetched
    QVariantMap active_;  // every value the client holds activated

    // The remote-config client: `fetch` answers the fetch (a gate to wait on, or a failure).
    // `refuse` names a call the client fails.
    void serve(std::function<QCoro::Task<void>()> fetch, QString refuse = {}) {
        messenger_->setMethodHandler(QString::fromLatin1(engine::channels::kRemoteConfig),
                                     [this, fetch, refuse](engine::MethodCall call) -> QCoro::Task<QVariant> {
                                         calls_ << call.method;
                                         args_ << call.arguments.toMap();
                                         if (call.method == refuse)
                                             throw engine::ChannelError(QStringLiteral("refused"), QStringLiteral("no native client"));
                                         if (call.method == QLatin1String("fetchAndActivate")) {
                                             auto answer = fetch();
                                             co_await std::move(answer);
                                             co_return true;
                                         }
                                         if (call.method == QLatin1String("getAll")) co_return active_;
                                         if (call.method == QLatin1String("getString")) co_return served_.isEmpty() ? QStringLiteral("default") : served_;
                                         co_return QVariant();
                                     });
    }

private slots:
    void init() {
        messenger_ = new engine::Messenger;
        messenger_->makeCurrent();
        calls_.clear();
        args_.clear();
        served_.clear();
        active_.clear();
        RemoteConfigService::instance().setValues({});
        AppSkinService::skinNotifier().setValue(AppSkin::defaultSkin);
    }
    void cleanup() {
        delete messenger_;
        messenger_ = nullptr;
    }

    // The steps in their order: settings, both default tables, the fetch; only once the fetch has
    // answered are the values marked fetched and does the skin follow them; live updates are
    // then activated and followed too.
    void startFetchesThenTheSkinFollows() {
        FetchGate gate;
        serve([&]() -> QCoro::Task<void> {
            co_await qCoro(&gate, &FetchGate::open);
            served_ = QStringLiteral("festive");
            active_ = {{"exam_countdown", R"({"enabled":true})"}, {"ui_skin", "festive"}};
        });
        RemoteSkinSync sync;
        bool done = false;
        auto running = startAndFlag(sync, done);
        QTRY_COMPARE(calls_, (QStringList{"ensureInitialized", "setConfigSettings", "setDefaults", "setDefaults", "fetchAndActivate"}));
        // The client's settings, then the first table and the second, in that order.
        QCOMPARE(args_[1], (QVariantMap{{"fetchTimeoutMs", 10000}, {"minimumFetchIntervalMs", 3600000}}));
        const QVariantMap first = args_[2].value("defaults").toMap();
        const QVariantMap second = args_[3].value("defaults").toMap();
        QCOMPARE(first.value("ui_skin"), QVariant("default"));
        QCOMPARE(first.value("minimum_app_version"), QVariant("1.0.0"));
        QVERIFY(!first.contains("force_update_min_version"));
        QCOMPARE(second.value("force_update_min_version"), QVariant("26.0.0"));
        QCOMPARE(second.value("ota_max_dismissals"), QVariant(2));
        QVERIFY(!second.contains("ui_skin"));
        QCOMPARE(first.size() + second.size(), RemoteConfigService::defaults().size());

        // While the server has not answered, the start waits and nothing counts as fetched.
        const auto fetchedBefore = RemoteConfigService::instance().lastFetchedAt();
        testing_support::awaitTask(RemoteConfigService::instance().refresh(), 2000);
        QCOMPARE(RemoteConfigService::instance().lastFetchedAt(), fetchedBefore);
        QVERIFY(!done);
        QCOMPARE(AppSkinService::skinNotifier().value(), AppSkin::defaultSkin);

        emit gate.open();
        QTRY_VERIFY(done);
        QCOMPARE(calls_.mid(calls_.size() - 2), (QStringList{"getAll", "getString"}));
        QCOMPARE(AppSkinService::skinNotifier().value(), AppSkin::festive);
        // The activated values are the service's at once: the views that read them (the exam
        // countdown among them) need not wait for its next poll.
        QCOMPARE(RemoteConfigService::instance().examCountdown(), (QVariantMap{{"enabled", true}}));
        QVERIFY(RemoteConfigService::instance().lastFetchedAt());
        QVERIFY(RemoteConfigService::instance().lastFetchedAt() != fetchedBefore);

        // A live update: activated, then the skin follows the new values.
        calls_.clear();
        served_ = QStringLiteral("default");
        active_ = {{"exam_countdown", "{}"}, {"ui_skin", "default"}};
        messenger_->eventStream(QString::fromLatin1(engine::channels::kRemoteConfigUpdates))->send(QVariantMap{{"updatedKeys", QStringList{"ui_skin"}}});
        QTRY_COMPARE(calls_, (QStringList{"activate", "getAll", "getString"}));
        QTRY_COMPARE(AppSkinService::skinNotifier().value(), AppSkin::defaultSkin);
        QVERIFY(RemoteConfigService::instance().examCountdown().isEmpty());
    }

    // A fetch that fails is logged and counts as no fetch; the skin follows the values at hand
    // and live updates are still taken.
    void aFailedFetchKeepsTheValuesAtHand() {
        served_ = QStringLiteral("festive");  // the last activated values
        serve([]() -> QCoro::Task<void> {
            throw engine::ChannelError(QStringLiteral("fetch_failed"), QStringLiteral("the server did not answer"));
            co_return;
        });
        const auto fetchedBefore = RemoteConfigService::instance().lastFetchedAt();
        RemoteSkinSync sync;
        testing_support::awaitTask(sync.start(), 2000);
        QCOMPARE(calls_.mid(4), (QStringList{"fetchAndActivate", "getString"}));
        QCOMPARE(RemoteConfigService::instance().lastFetchedAt(), fetchedBefore);
        QCOMPARE(AppSkinService::skinNotifier().value(), AppSkin::festive);
        calls_.clear();
        messenger_->eventStream(QString::fromLatin1(engine::channels::kRemoteConfigUpdates))->send(QVariantMap{});
        QTRY_COMPARE(calls_, (QStringList{"activate", "getAll", "getString"}));
    }

    // A client that refuses its settings or the first default table ends the start there with
    // that error, for the caller's guard to log: nothing is fetched or marked fetched, the skin
    // stays, and live updates are not taken.
    void aRefusedSetupEndsTheStart_data() {
        QTest::addColumn<QString>("refused");
        QTest::addColumn<QStringList>("calls");
        QTest::newRow("client") << "ensureInitialized" << QStringList{"ensureInitialized"};
        QTest::newRow("settings") << "setConfigSettings" << QStringList{"ensureInitialized", "setConfigSettings"};
        QTest::newRow("first table") << "setDefaults" << QStringList{"ensureInitialized", "setConfigSettings", "setDefaults"};
    }
    void aRefusedSetupEndsTheStart() {
        QFETCH(QString, refused);
        QFETCH(QStringList, calls);
        served_ = QStringLiteral("festive");
        serve([]() -> QCoro::Task<void> { co_return; }, refused);
        const auto fetchedBefore = RemoteConfigService::instance().lastFetchedAt();
        RemoteSkinSync sync;
        const QString error = testing_support::awaitTask(startAndCatch(sync), 2000);
        QVERIFY2(error.contains(QLatin1String("no native client")), qPrintable(error));
        QCOMPARE(calls_, calls);
        QCOMPARE(RemoteConfigService::instance().lastFetchedAt(), fetchedBefore);
        QCOMPARE(AppSkinService::skinNotifier().value(), AppSkin::defaultSkin);
        messenger_->eventStream(QString::fromLatin1(engine::channels::kRemoteConfigUpdates))->send(QVariantMap{});
        QTest::qWait(50);
        QCOMPARE(calls_, calls);
        // The start ran once: a second call does not try again.
        testing_support::awaitTask(sync.start(), 2000);
        QCOMPARE(calls_, calls);
    }
};

REGISTER_TEST(RemoteSkinSyncTest);
#include "remote_skin_sync_test.moc"
