/*
 * Fills the queue statistics through one local reader, so a missing or unreadable count becomes 0
 * and cannot be told from a count that was sent as 0.
 */
#include "app/models/review_queue_stats.h"

#include "app/models/json_kit_ext.h"

ReviewQueueStats ReviewQueueStats::fromJson(const Json& json) {
    const auto count = [&json](const char* key) { return json_kit::lenientIntOr(json_kit::valueAt(json, key), 0); };
    ReviewQueueStats m;
    m.activeCount = count("active_count");
    m.masteredCount = count("mastered_count");
    m.pausedCount = count("paused_count");
    m.dueToday = count("due_today");
    m.totalReviews = count("total_reviews");
    m.correctReviews = count("correct_reviews");
    m.accuracyPct = count("accuracy_pct");
    return m;
}
