/*
 * Swaps the process-wide pieces the device and offline services lean on for controllable ones, and
 * lets go of them when the object dies. The constructor makes its own messenger current, installs
 * the virtual clock, a disk reader and a battery handler, and resets the service singletons. The
 * fake callbacks share values and counters with the object through shared pointers, so a test can
 * change a reading after setup and count how often it was asked for.
 */
#include "tests/app/device_services/device_world.h"

#include <QUrl>

#include "app/helpers/service_roots.h"
#include "app/services/device/device_capacity_service.h"
#include "app/services/device/device_performance.h"
#include "app/services/device/device_tier_rules_service.h"
#include "app/services/device/disk_space_probe.h"
#include "app/services/device/frame_telemetry_service.h"
#include "app/services/storage/preferences.h"
#include "app/services/storage/secure_token_store.h"
#include "app/services/sync/offline_queue.h"
#include "engine/channel_names.h"
#include "tests/support/fake_channels.h"

namespace device_testing {

DeviceWorld::DeviceWorld()
    : messenger_(std::make_unique<engine::Messenger>()),
      freeBytes_(std::make_shared<std::optional<qint64>>(8LL * 1024 * 1024 * 1024)),
      diskReads_(std::make_shared<int>(0)),
      batteryReads_(std::make_shared<int>(0)) {
    transport_ = std::make_unique<testing_support::FakeTransport>();
    messenger_->makeCurrent();
    OfflineQueue::instance().resetForTesting();
    clock_.setAutoAdvance(true);
    Clock::setSource(&clock_);
    // The reader captures these shared pointers instead of this, so it never points at a dead
    // object, and a later setFreeBytes call changes what it returns.
    auto freeBytes = freeBytes_;
    auto reads = diskReads_;
    DiskSpaceProbe::setReaderForTesting([freeBytes, reads](const QString&) -> std::optional<DiskSpace> {
        // Counted before the failure check, so a failed probe is a read too.
        ++*reads;
        if (!*freeBytes) return std::nullopt;
        return DiskSpace{**freeBytes, 100LL * 1024 * 1024 * 1024};
    });
    DevicePerformance::resetForTesting();
    DeviceTierRulesService::instance().resetForTesting();
    DeviceCapacityService::instance().resetForTesting();
    FrameTelemetryService::instance().resetForTesting();
    setBattery(100, QStringLiteral("full"));
}

DeviceWorld::~DeviceWorld() {
    transport_.reset();
    DiskSpaceProbe::setReaderForTesting({});
    DevicePerformance::resetForTesting();
    // clock_ is a member and dies after this body, so the global source must drop it here.
    Clock::setSource(nullptr);
    OfflineQueue::instance().resetForTesting();
}

void DeviceWorld::signIn(const QString& token) {
    Preferences::instance().setString(QStringLiteral("user_id"), QStringLiteral("u1"));
    Preferences::instance().setString(QStringLiteral("token"), token);
}

void DeviceWorld::setFreeBytes(std::optional<qint64> freeBytes) { *freeBytes_ = freeBytes; }

void DeviceWorld::setBattery(std::optional<int> level, const QString& state) {
    auto reads = batteryReads_;
    // Level and state are copied into the handler while the counter is shared, so reads add up
    // over several setBattery calls.
    testing_support::setFakeHandler(*messenger_, QString::fromLatin1(engine::channels::kBattery),
                                    [level, state, reads](const engine::MethodCall& call) -> QVariant {
                                        if (call.method == QLatin1String("getBatteryLevel")) {
                                            ++*reads;
                                            return level ? QVariant(*level) : QVariant();
                                        }
                                        // Any other method gets the state and isn't counted.
                                        return state;
                                    });
}

QString DeviceWorld::path(const QString& apiPath) { return QUrl(ServiceRoots::apiRoot()).path() + apiPath; }

Json DeviceWorld::bodyOf(const HttpRequest& request) {
    if (request.body.isEmpty()) return Json();
    return json_kit::parse(request.body);
}

}  // namespace device_testing
