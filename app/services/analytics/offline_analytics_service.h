#pragma once
#include "app/core/app_export.h"
#include <QCoroTask>
#include <QDateTime>
#include <QString>

#include "app/models/json_kit.h"
#include "app/services/analytics/study_event.h"

// Keeps study sessions in "offline_study_events" (in "notes.db"), answers local questions such
// as today's study minutes, and hands unsent sessions to the offline request queue in batches
// ("/analytics/batch", tag "offline_analytics"); it never sends anything itself.
class APP_EXPORT OfflineAnalyticsService {
public:
    static constexpr int kBatchSize = 100;
    static constexpr int kMaxBatchesPerSync = 5;

    static OfflineAnalyticsService& instance();

    // Creates the table and its indexes once per process; errors reach the caller.
    QCoro::Task<void> initialize();
    // Stores the event; an insert error is logged and the event is lost.
    QCoro::Task<void> recordEvent(StudyEvent event);
    QCoro::Task<void> recordSession(QString contentId, QString contentType, QDateTime start, QDateTime end, Json metadata);
    // Whole minutes studied on a day ("yyyy-MM-dd"), sent or not.
    QCoro::Task<int> minutesForDay(QString isoDay);
    // {"total_events", "unsynced_events", "today_minutes"}.
    QCoro::Task<Json> debugSnapshot();
    // Queues up to 5 batches of 100 unsent events; gives how many rows it moved. Errors reach
    // the caller.
    QCoro::Task<int> sync();

    bool isInitialized() const { return initialized_; }
    void resetForTesting() { initialized_ = false; }

private:
    OfflineAnalyticsService() = default;
    bool initialized_ = false;
};
