#pragma once
#include <QList>
#include <QObject>
#include <QCoroTask>
#include <functional>
#include <optional>

#include "app/services/recents/recent_video_entry.h"

// The last 12 lecture videos opened on this device, most recent first, kept in the preference
// "recent_videos_v1" as a JSON array. Every change reads, edits and writes the whole list in one
// uninterrupted step, so two changes never lose one another.
class RecentVideosService : public QObject {
    Q_OBJECT
public:
    static constexpr int kMaxEntries = 12;
    static constexpr int kTopCount = 6;
    static constexpr const char* kPrefsKey = "recent_videos_v1";

    // What the study-plan service is told after every progress update.
    struct Progress {
        bool completed = false;
        QString contentId;
        qint64 durationSeconds = 0;
        qint64 positionSeconds = 0;
    };
    using ProgressSink = std::function<void(const Progress&)>;

    static RecentVideosService& instance();
    explicit RecentVideosService(QObject* parent = nullptr);

    QCoro::Task<void> recordOpen(RecentVideoEntry entry);
    QCoro::Task<void> updateProgress(QString videoId, qint64 durationSeconds, bool isCompleted, qint64 positionSeconds);
    QCoro::Task<QList<RecentVideoEntry>> all();
    QCoro::Task<QList<RecentVideoEntry>> top();

    // Seam: where progress goes (the server's "/video/progress" by default).
    void setProgressSink(ProgressSink sink) { sink_ = std::move(sink); }

    // The stored list; an element that cannot be read is logged and left out, the rest stay.
    QList<RecentVideoEntry> load() const;

private:
    void save(const QList<RecentVideoEntry>& entries);
    ProgressSink sink_;
};
