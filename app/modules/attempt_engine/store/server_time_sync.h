#pragma once
#include "app/core/app_export.h"
#include <QCoroTask>
#include <optional>

// Measures how far the device clock is from the server clock, once per process, and logs it.
// The offset is for the record only: an attempt's own time runs on the monotonic clock.
class APP_EXPORT ServerTimeSync {
public:
    static constexpr qint64 kLimitMs = 5000;

    // The local clock minus the server clock in milliseconds (positive when the device is
    // ahead); none until a sample has succeeded, then kept for the process.
    std::optional<qint64> offsetMs() const { return offsetMs_; }
    // One sample of GET <api root>/server-time; true when a new offset was taken. Never throws.
    QCoro::Task<bool> sampleNow();

private:
    std::optional<qint64> offsetMs_;
};
