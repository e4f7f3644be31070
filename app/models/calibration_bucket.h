#pragma once
#include "app/core/app_export.h"
// One confidence bucket of the confidence-calibration analytics. Read leniently.
#include <optional>

#include "app/models/json_kit.h"

struct APP_EXPORT CalibrationBucket {
    qint64 bucket = 0;
    qint64 attempted = 0;
    qint64 correct = 0;
    std::optional<double> avgConfidence;  // null unless a number
    double accuracyPct = 0.0;             // only a JSON number counts

    static CalibrationBucket fromJson(const Json& json);
};
