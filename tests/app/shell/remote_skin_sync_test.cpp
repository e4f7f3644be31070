#include <QCoroSignal>
#include <QTest>

#include "app/helpers/app_skin_service.h"
#include "app/services/platform/remote_config_service.h"
#include "app/shell/remote_skin_sync.h"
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

class RemoteSkinSyncTest : public QObject {
    Q_OBJECT
private slots:
    // The window must not wait for the remote configuration: start() completes with the value at
    // hand while the fetch hangs, and the fetched skin is applied once it arrives.
    void startDoesNotWaitForTheFetch() {
        engine::Messenger messenger;
        messenger.makeCurrent();
        FetchGate gate;
        QString active;  // what the server's document says once fetched
        QStringList calls;
        QList<QVariantMap> args;
        messenger.setMethodHandler(QString::fromLatin1(engine::channels::kRemoteConfig),
                                   [&](engine::MethodCall call) -> QCoro::Task<QVariant> {
                                       calls << call.method;
                                       args << call.arguments.toMap();
                                       if (call.method == QLatin1String("fetchAndActivate")) {
                                           co_await qCoro(&gate, &FetchGate::open);
                                           active = QStringLiteral("festive");
                                           co_return true;
                                       }
                                       if (call.method == QLatin1String("getString"))
                                           co_return active.isEmpty() ? QStringLiteral("default") : active;
                                       co_return QVariant();
                                   });
        AppSkinService::skinNotifier().setValue(AppSkin::defaultSkin);

        testing_support::awaitTask(RemoteSkinSync::instance().start(), 2000);
        QCOMPARE(calls, (QStringList{"ensureInitialized", "setConfigSettings", "setDefaults", "setDefaults", "getString", "fetchAndActivate"}));
        QCOMPARE(AppSkinService::skinNotifier().value(), AppSkin::defaultSkin);
        // The client's settings, then the first table and the second, in that order.
        QCOMPARE(args[1], (QVariantMap{{"fetchTimeoutMs", 10000}, {"minimumFetchIntervalMs", 3600000}}));
        const QVariantMap first = args[2].value("defaults").toMap();
        const QVariantMap second = args[3].value("defaults").toMap();
        QCOMPARE(first.value("ui_skin"), QVariant("default"));
        QCOMPARE(first.value("minimum_app_version"), QVariant("1.0.0"));
        QVERIFY(!first.contains("force_update_min_version"));
        QCOMPARE(second.value("force_update_min_version"), QVariant("26.0.0"));
        QCOMPARE(second.value("ota_max_dismissals"), QVariant(2));
        QVERIFY(!second.contains("ui_skin"));
        QCOMPARE(first.size() + second.size(), RemoteConfigService::defaults().size());

        // Reading the active copy before the fetch has answered does not count as fetched.
        testing_support::awaitTask(RemoteConfigService::instance().refresh(), 2000);
        QVERIFY(!RemoteConfigService::instance().lastFetchedAt());

        emit gate.open();
        QTRY_COMPARE(AppSkinService::skinNotifier().value(), AppSkin::festive);
        QCOMPARE(calls.last(), QStringLiteral("getString"));
        QVERIFY(RemoteConfigService::instance().lastFetchedAt());
    }
};

REGISTER_TEST(RemoteSkinSyncTest);
#include "remote_skin_sync_test.moc"
