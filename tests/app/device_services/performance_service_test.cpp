/*
 * Runs PerformanceService::trackApiCall against a fake monitoring plug-in and checks two things:
 * what the caller gets back, and which trace calls were made in which order. FakeMonitoring has to
 * be installed on the world's messenger before the call is awaited; its recorded lines then show
 * the start, the attributes and the stop. Trouble in monitoring must not change the outcome of the
 * tracked call.
 */
#include <QTest>
#include <stdexcept>

#include "app/services/device/performance_service.h"
#include "engine/channel_error.h"
#include "engine/channel_names.h"
#include "tests/app/device_services/device_world.h"
#include "tests/support/fake_channels.h"
#include "tests/support/test_registry.h"

using device_testing::DeviceWorld;
using testing_support::awaitTask;

namespace {

// The monitoring plug-in as the app sees it: hands out trace handles and records every call
// as "method handle key=value".
struct FakeMonitoring {
    // Kept in order of arrival, so one list comparison also proves that the stop comes last.
    QStringList calls;
    // When set, stopTrace is still recorded and then throws, so a test sees both the attempt and
    // its effect on the caller.
    bool failStop = false;

    void install(engine::Messenger& messenger) {
        // The handler captures this, so the object must stay alive and in place while calls can
        // reach it.
        testing_support::setFakeHandler(messenger, QString::fromLatin1(engine::channels::kFirebasePerformance),
                                        [this](const engine::MethodCall& call) -> QVariant {
                                            const QVariantMap args = call.argMap();
                                            if (call.method == QLatin1String("startTrace")) {
                                                calls << QStringLiteral("start %1").arg(args.value("name").toString());
                                                // Later lines must repeat this 7, which shows that
                                                // the service passes on the handle it was given.
                                                return 7;
                                            }
                                            QString line = call.method + QLatin1Char(' ') + args.value("handle").toString();
                                            // Calls with a name read "putAttribute 7
                                            // status=success"; stopTrace has none and stays
                                            // "stopTrace 7".
                                            if (args.contains("name"))
                                                line += QStringLiteral(" %1=%2").arg(args.value("name").toString(), args.value("value").toString());
                                            calls << line;
                                            if (call.method == QLatin1String("stopTrace") && failStop)
                                                throw engine::ChannelError(QStringLiteral("gone"), QStringLiteral("no trace"));
                                            return {};
                                        });
    }
};

QCoro::Task<int> answer(int value) { co_return value; }
QCoro::Task<int> failWith(QString text) {
    // The co_return below is never reached, but it makes this function a coroutine: the exception
    // is kept in the task and surfaces when it is awaited, not when failWith is called.
    throw std::runtime_error(text.toStdString());
    co_return 0;
}

}  // namespace

class PerformanceServiceTest : public QObject {
    Q_OBJECT
private slots:
    void aSuccessfulCallIsMarkedAndStopped() {
        DeviceWorld world;
        FakeMonitoring monitoring;
        monitoring.install(world.messenger());
        const int got = awaitTask(PerformanceService::trackApiCall<int>([] { return answer(42); }));
        QCOMPARE(got, 42);
        QCOMPARE(monitoring.calls,
                 (QStringList{"start api_mcq_by_category_type", "putAttribute 7 status=success", "stopTrace 7"}));
    }

    // The caller sees the very failure of its call, after the trace was closed; the error text
    // on the trace is cut to 100 characters.
    void aFailingCallReachesTheCallerAfterTheTraceStops_data() {
        QTest::addColumn<QString>("error");
        QTest::addColumn<QString>("attached");
        QTest::newRow("short") << "timeout" << "timeout";
        // 130 characters go in and 100 reach the trace, while the caller must still get all 130.
        QTest::newRow("long") << QString(130, QLatin1Char('x')) << QString(100, QLatin1Char('x'));
    }
    void aFailingCallReachesTheCallerAfterTheTraceStops() {
        QFETCH(QString, error);
        QFETCH(QString, attached);
        DeviceWorld world;
        FakeMonitoring monitoring;
        monitoring.failStop = true;  // a failing stop changes nothing
        monitoring.install(world.messenger());
        try {
            awaitTask(PerformanceService::trackApiCall<int>([error] { return failWith(error); }));
            QFAIL("the failure was swallowed");
        } catch (const std::runtime_error& e) {
            QCOMPARE(QString::fromUtf8(e.what()), error);
        }
        QCOMPARE(monitoring.calls, (QStringList{"start api_mcq_by_category_type", "putAttribute 7 status=error",
                                                 "putAttribute 7 error=" + attached, "stopTrace 7"}));
    }

    void withoutMonitoringTheCallStillRuns() {
        DeviceWorld world;  // no plug-in on the channel
        // No handler means no trace handle either, and the result must come through all the same.
        QCOMPARE(awaitTask(PerformanceService::trackApiCall<int>([] { return answer(5); })), 5);
    }
};

REGISTER_TEST(PerformanceServiceTest);
#include "performance_service_test.moc"
