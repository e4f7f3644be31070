#include "app/services/recents/recent_videos_service.h"

#include "app/helpers/clock.h"
#include "app/services/recents/recent_list_store.h"
#include "app/services/recents/video_progress_upload.h"

namespace {
constexpr const char* kService = "RecentVideosService";
}

RecentVideosService& RecentVideosService::instance() {
    static RecentVideosService* service = new RecentVideosService();
    return *service;
}

RecentVideosService::RecentVideosService(QObject* parent) : QObject(parent) {}

QList<RecentVideoEntry> RecentVideosService::load() const {
    return recent_list_store::load<RecentVideoEntry>(kPrefsKey, kService);
}

void RecentVideosService::save(const QList<RecentVideoEntry>& entries) { recent_list_store::save(kPrefsKey, entries); }

QCoro::Task<void> RecentVideosService::recordOpen(RecentVideoEntry entry) {
    if (entry.videoId.isEmpty()) co_return;
    QList<RecentVideoEntry> list = load();
    list.removeIf([&entry](const RecentVideoEntry& e) { return e.videoId == entry.videoId; });
    entry.lastSeenAt = Clock::now();
    list.prepend(entry);
    if (list.size() > kMaxEntries) list.resize(kMaxEntries);
    save(list);
}

QCoro::Task<void> RecentVideosService::updateProgress(QString videoId, qint64 durationSeconds, bool isCompleted, qint64 positionSeconds) {
    if (videoId.isEmpty()) co_return;
    QList<RecentVideoEntry> list = load();
    std::optional<QString> contentId;
    for (RecentVideoEntry& entry : list) {
        if (entry.videoId != videoId) continue;
        contentId = entry.contentId;
        RecentVideoEntry::Changes changes;
        changes.positionSeconds = positionSeconds;
        changes.durationSeconds = durationSeconds;
        changes.isCompleted = isCompleted;
        changes.lastSeenAt = Clock::now();
        entry = entry.copyWith(changes);
        save(list);
        break;
    }
    const Progress progress{isCompleted, contentId && !contentId->isEmpty() ? *contentId : videoId, durationSeconds, positionSeconds};
    if (sink_) sink_(progress);
    else VideoProgressUpload::start(progress.completed, progress.contentId, progress.durationSeconds, progress.positionSeconds);
}

QCoro::Task<QList<RecentVideoEntry>> RecentVideosService::all() { co_return load(); }

QCoro::Task<QList<RecentVideoEntry>> RecentVideosService::top() { co_return load().mid(0, kTopCount); }
