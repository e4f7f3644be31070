#pragma once
#include "app/core/app_export.h"
// The review queue's statistics. Every count is a lenient integer (0 when unreadable); the accuracy
// is held as an integer, so 83.6 gives 83.
#include "app/models/json_kit.h"

struct APP_EXPORT ReviewQueueStats {
    qint64 activeCount = 0;
    qint64 masteredCount = 0;
    qint64 pausedCount = 0;
    qint64 dueToday = 0;
    qint64 totalReviews = 0;
    qint64 correctReviews = 0;
    qint64 accuracyPct = 0;

    static ReviewQueueStats fromJson(const Json& json);
};
