#pragma once
#include <QString>
#include <memory>
#include <optional>

#include "app/helpers/clock.h"
#include "app/models/json_kit.h"
#include "engine/messenger.h"
#include "tests/support/await_task.h"
#include "tests/support/fake_transport.h"
#include "tests/support/temp_storage.h"

namespace device_testing {

// A clean world for one test of the device and offline services: temporary app-support and
// documents folders, fresh preferences and app database, a messenger without plug-ins (tests
// add fakes), a virtual clock that skips waits, a fake transport, a fixed disk reading, and
// every singleton of these services back at its start state.
class DeviceWorld {
public:
    DeviceWorld();
    ~DeviceWorld();

    testing_support::FakeTransport& net() { return *transport_; }
    // Drops the fake transport: requests go over real connections (to the sandbox).
    void useRealNetwork() { transport_.reset(); }
    VirtualClock& clock() { return clock_; }
    engine::Messenger& messenger() { return *messenger_; }
    QString documents() const { return dirs_.documents(); }
    QString appSupport() const { return dirs_.appSupport(); }

    void signIn(const QString& token = QStringLiteral("tok-1"));
    // Free bytes the disk probe reports (nothing: the probe fails).
    void setFreeBytes(std::optional<qint64> freeBytes);
    int diskReads() const { return *diskReads_; }
    // A battery plug-in answering this level (nothing: no battery) and state.
    void setBattery(std::optional<int> level, const QString& state);
    int batteryReads() const { return *batteryReads_; }

    // The path the fake transport sees for an API path.
    static QString path(const QString& apiPath);
    static Json bodyOf(const HttpRequest& request);

private:
    testing_support::TempStorage dirs_;
    std::unique_ptr<engine::Messenger> messenger_;
    VirtualClock clock_;
    std::unique_ptr<testing_support::FakeTransport> transport_;
    std::shared_ptr<std::optional<qint64>> freeBytes_;
    std::shared_ptr<int> diskReads_;
    std::shared_ptr<int> batteryReads_;
};

}  // namespace device_testing
