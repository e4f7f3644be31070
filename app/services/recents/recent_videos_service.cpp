/*
 * Keeps the video list through one RecentList and hands every progress update with a video id to
 * the installed sink. An update is first written to the stored entry, then the sink is called, so
 * an error while saving reaches the caller and the sink hears nothing.
 */
#include "app/services/recents/recent_videos_service.h"

#include "app/helpers/clock.h"
#include "app/services/storage/account_data_registry.h"

RecentVideosService& RecentVideosService::instance() {
    static RecentVideosService service;
    return service;
}

RecentVideosService::RecentVideosService() : list_(kPrefsKey, "RecentVideosService", kMaxEntries) {
    // The list is the student's: it goes when another student signs in on this computer.
    AccountData data;
    data.store = QStringLiteral("RecentVideosService");
    data.clearedPreferences = {QString::fromLatin1(kPrefsKey)};
    AccountDataRegistry::declare(data);
}

QCoro::Task<void> RecentVideosService::recordOpen(RecentVideoEntry entry) {
    list_.recordOpen(std::move(entry));
    co_return;
}

QCoro::Task<void> RecentVideosService::updateProgress(QString videoId, qint64 durationSeconds, bool isCompleted, qint64 positionSeconds) {
    if (videoId.isEmpty()) co_return;
    RecentVideoEntry::Changes changes;
    changes.positionSeconds = positionSeconds;
    changes.durationSeconds = durationSeconds;
    changes.isCompleted = isCompleted;
    changes.lastSeenAt = Clock::now();
    // The entry keeps its place in the list; only recordOpen moves one to the front. When the
    // video is not in the list, nothing is stored, but the sink is still told, under videoId.
    const auto before = list_.updateFirst(videoId, [&changes](const RecentVideoEntry& e) { return e.copyWith(changes); });
    // The server knows the lecture by its content id when the entry has one.
    const QString contentId = before && before->contentId && !before->contentId->isEmpty() ? *before->contentId : videoId;
    // The values follow the order of the fields in Progress; the two times have the same type, so
    // swapping them would still compile.
    const Progress progress{isCompleted, contentId, durationSeconds, positionSeconds};
    if (sink_) sink_(progress);
}

QCoro::Task<QList<RecentVideoEntry>> RecentVideosService::all() { co_return list_.load(); }

QCoro::Task<QList<RecentVideoEntry>> RecentVideosService::top() { co_return list_.load().mid(0, kTopCount); }
