/*
 * Runs the device services end to end against a local server process. init builds the world,
 * starts the sandbox and points PELSKORA_API_ROOT at it; a test then calls the services as the
 * program would and checks the result in the preferences or by asking the sandbox; cleanup
 * restores the environment and takes both down. All of this happens anew around each test, so no
 * reports or cached rules carry over.
 */
#include <QTest>
#include <memory>

#include "app/helpers/http/resilient_http_shim.h"
#include "app/helpers/service_roots.h"
#include "app/services/device/device_analytics.h"
#include "app/services/device/device_performance.h"
#include "app/services/device/device_tier_rules_service.h"
#include "app/services/storage/preferences.h"
#include "tests/app/device_services/device_world.h"
#include "tests/support/sandbox_process.h"
#include "tests/support/test_registry.h"

using device_testing::DeviceWorld;
using testing_support::awaitTask;
using testing_support::SandboxProcess;

// The tier rules and the device report against the sandbox over real connections.
class DeviceSandboxTest : public QObject {
    Q_OBJECT
    std::unique_ptr<DeviceWorld> world_;
    std::unique_ptr<SandboxProcess> sandbox_;
    // A null value means the variable was not set at all, which cleanup must tell apart from set
    // but empty.
    QByteArray oldApiRoot_;

    // The path is added to the sandbox's base address, not to the API root that the services use.
    Json sandboxGet(const QString& path) {
        const HttpReply reply = awaitTask(resilient_http_shim::get(QUrl(sandbox_->baseUrl().toString() + path)), 15000);
        return json_kit::parse(reply.body);
    }

private slots:
    void init() {
        world_ = std::make_unique<DeviceWorld>();
        world_->useRealNetwork();
        world_->clock().setAutoAdvance(false);  // real replies, not virtual time-outs, decide
        sandbox_ = std::make_unique<SandboxProcess>();
        QVERIFY(sandbox_->start());
        oldApiRoot_ = qgetenv("PELSKORA_API_ROOT");
        qputenv("PELSKORA_API_ROOT", sandbox_->apiRoot().toString().toUtf8());
        // The roots are read from the environment on reload, so this has to follow qputenv;
        // otherwise the services would go on using the earlier address.
        ServiceRoots::reload();
    }
    void cleanup() {
        if (oldApiRoot_.isNull()) qunsetenv("PELSKORA_API_ROOT"); else qputenv("PELSKORA_API_ROOT", oldApiRoot_);
        ServiceRoots::reload();
        sandbox_.reset();
        world_.reset();
    }

    void publishedRulesReplaceTheBuiltInSetOnce() {
        auto& service = DeviceTierRulesService::instance();
        awaitTask(service.refreshFromBackend());
        const DeviceTierRules fetched = service.rules();
        // The built-in set has version 0, so a positive version shows that the fetched rules took
        // its place.
        QVERIFY(fetched.rulesVersion > 0);
        QVERIFY(fetched.androidLowModelPrefixes.contains(QStringLiteral("SM-M01")));
        QCOMPARE(fetched.iosMidModelPrefixes.size(), 6);
        const auto cached = Preferences::instance().getString(DeviceTierRulesService::kCacheKey);
        QVERIFY(cached.has_value());

        // Next start: the cache gives the same set; the same version again stores nothing new.
        service.resetForTesting();
        awaitTask(service.hydrateFromCache());
        QCOMPARE(service.rules(), fetched);
        // The marker makes a write visible: if the second refresh stored the unchanged set again,
        // this text would be gone.
        Preferences::instance().setString(DeviceTierRulesService::kCacheKey, QStringLiteral("marker"));
        awaitTask(service.refreshFromBackend());
        QCOMPARE(Preferences::instance().getString(DeviceTierRulesService::kCacheKey), std::optional<QString>(QStringLiteral("marker")));
    }

    void theDeviceReportArrives() {
        awaitTask(DevicePerformance::initialize());
        awaitTask(DevicePerformance::setOverride(QStringLiteral("low")));
        awaitTask(DeviceAnalytics::report());
        const Json reports = sandboxGet(QStringLiteral("/__sandbox/device-reports"));
        // The list is accepted either bare or wrapped in a "data" member.
        const Json list = reports.contains("data") ? reports["data"] : reports;
        QCOMPARE(int(list.size()), 1);
        QCOMPARE(list[0]["tier"].get<std::string>(), "low");
        QCOMPARE(list[0]["detected_tier"].get<std::string>(), "high");
        QCOMPARE(list[0]["platform"].get<std::string>(), "windows");
        QVERIFY(list[0]["user_id"].is_null());  // signed out: no token sent
    }
};

REGISTER_TEST(DeviceSandboxTest);
#include "device_sandbox_test.moc"
