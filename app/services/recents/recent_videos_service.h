#pragma once
#include "app/core/app_export.h"
#include <QList>
#include <QCoroTask>
#include <functional>

#include "app/services/recents/recent_list.h"
#include "app/services/recents/recent_video_entry.h"

// The last 12 lecture videos opened on this device, most recent first, kept in the preference
// "recent_videos_v1" as a JSON array. The video player records opens and progress; the video
// home shows the first 6 and the whole list. Every progress update is also passed on to the
// study plan on the server, without waiting for it.
class APP_EXPORT RecentVideosService {
public:
    static constexpr int kMaxEntries = 12;
    static constexpr int kTopCount = 6;
    static constexpr const char* kPrefsKey = "recent_videos_v1";

    // What the study plan is told after every progress update.
    struct Progress {
        bool completed = false;
        QString contentId;
        qint64 durationSeconds = 0;
        qint64 positionSeconds = 0;
    };
    using ProgressSink = std::function<void(const Progress&)>;

    static RecentVideosService& instance();
    RecentVideosService();

    // Errors while saving reach the caller.
    QCoro::Task<void> recordOpen(RecentVideoEntry entry);
    QCoro::Task<void> updateProgress(QString videoId, qint64 durationSeconds, bool isCompleted, qint64 positionSeconds);
    QCoro::Task<QList<RecentVideoEntry>> all();
    QCoro::Task<QList<RecentVideoEntry>> top();

    // Where progress goes: the video study plan installs itself here when it is created (tests
    // put their own); until then updates stay on this device.
    void setProgressSink(ProgressSink sink) { sink_ = std::move(sink); }

private:
    RecentList<RecentVideoEntry, &RecentVideoEntry::videoId> list_;
    ProgressSink sink_;
};
