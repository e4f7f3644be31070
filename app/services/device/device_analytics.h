#pragma once
#include "app/core/app_export.h"
#include <QCoroTask>

#include "app/models/json_kit.h"

// One record of device facts (tier, screen, OS, memory) sent to "/analytics/device" after each
// start, so the backend can tune its tier rules to the machines students really use.
class APP_EXPORT DeviceAnalytics {
public:
    static constexpr qint64 kTimeoutMs = 8'000;

    // Sends `collect()`; never fails and logs nothing (the reply is not read).
    static QCoro::Task<void> report();
    // The record, keys in the order sent.
    static QCoro::Task<Json> collect();
};
