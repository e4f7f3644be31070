#include <QCoroSignal>
#include <QTest>

#include "app/helpers/app_skin_service.h"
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
        messenger.setMethodHandler(QString::fromLatin1(engine::channels::kRemoteConfig),
                                   [&](engine::MethodCall call) -> QCoro::Task<QVariant> {
                                       calls << call.method;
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
        QCOMPARE(calls, (QStringList{"ensureInitialized", "setDefaults", "getString", "fetchAndActivate"}));
        QCOMPARE(AppSkinService::skinNotifier().value(), AppSkin::defaultSkin);

        emit gate.open();
        QTRY_COMPARE(AppSkinService::skinNotifier().value(), AppSkin::festive);
        QCOMPARE(calls.last(), QStringLiteral("getString"));
    }
};

REGISTER_TEST(RemoteSkinSyncTest);
#include "remote_skin_sync_test.moc"
