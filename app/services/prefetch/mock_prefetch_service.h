#pragma once
#include "app/core/app_export.h"
#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QString>
#include <optional>

#include "app/models/json_kit.h"
#include "app/services/prefetch/mock_prefetch_entry.h"

// Holds the question papers of scheduled mock exams locally: on every Wi-Fi event it downloads
// each paper that is not yet ready into "<documents>/mock_prefetch/<exam id>.json" and marks
// the entry ready. The schedule itself (small records, no papers) lives in the preferences under
// "mock_prefetch.schedule_v1"; the papers never do.
//
// One download run at a time; a run publishes its results onto the schedule as it is when the
// run ends, so an exam unscheduled meanwhile stays unscheduled.
class APP_EXPORT MockPrefetchService : public QObject {
    Q_OBJECT
public:
    static constexpr const char* kScheduleKey = "mock_prefetch.schedule_v1";
    static constexpr qint64 kDownloadAllowanceBytes = 5'242'880;

    static MockPrefetchService& instance();

    // Loads the schedule, then subscribes to connectivity changes (once).
    QCoro::Task<void> initialize();
    // The stored paper as an object; nothing when missing, not JSON, not an object or unreadable.
    QCoro::Task<std::optional<Json>> loadCachedPayload(QString examId);
    // Removes the entry and its stored paper, and saves the schedule.
    QCoro::Task<void> unschedule(QString examId);
    // Downloads every entry that is not ready (nothing when a run is already under way).
    QCoro::Task<void> runScheduledDownloads();
    // One connectivity report (a list of connection kinds).
    void handleConnectivity(const QStringList& kinds);

    // The schedule in insertion order (one entry per exam id).
    const QList<MockPrefetchEntry>& schedule() const { return schedule_; }
    static QString folder();
    // Empties the in-memory schedule and flags (tests).
    void resetForTesting();

signals:
    void scheduleChanged();

private:
    MockPrefetchService() = default;
    void loadFromPrefs();
    QCoro::Task<bool> download(QString examId);
    static QString filePath(const QString& examId);
    void publish(QList<MockPrefetchEntry> schedule);
    void persist();

    QList<MockPrefetchEntry> schedule_;
    bool subscribed_ = false;
    bool running_ = false;
};
