/*
 * Finds a lecture's recents record and saves a changed copy of it. updated decides without
 * touching storage; run reads the records, asks updated and saves only when it gets a record back.
 * Reading and saving come in as functions, so this code is tied to no particular store.
 */
#include "app/modules/video_player/store/recents_url_backfill.h"

#include "app/modules/video_player/store/video_player_log.h"

namespace recents_url_backfill {

std::optional<RecentVideoEntry> updated(const QList<RecentVideoEntry>& records, const QString& contentId,
                                        const QString& address, bool hls) {
    if (contentId.isEmpty() || address.isEmpty()) return std::nullopt;
    for (const RecentVideoEntry& record : records) {
        if (record.videoId != contentId) continue;
        const QString current = (hls ? record.hlsUrl : record.contentUrl).value_or(QString());
        // An absent address reads as empty text, so it differs from the non-empty new one and gets
        // filled in.
        if (current == address) return std::nullopt;
        RecentVideoEntry next = record;
        (hls ? next.hlsUrl : next.contentUrl) = address;
        return next;
    }
    return std::nullopt;
}

// Arguments are taken by value because the coroutine suspends: its frame keeps the texts and both
// functions alive until the save is done.
QCoro::Task<void> run(QString contentId, QString address, bool hls, std::function<QCoro::Task<QList<RecentVideoEntry>>()> all,
                      std::function<QCoro::Task<void>(RecentVideoEntry)> recordOpen) {
    if (contentId.isEmpty() || !all || !recordOpen) co_return;
    try {
        auto read = all();
        const QList<RecentVideoEntry> records = co_await std::move(read);
        const auto next = updated(records, contentId, address, hls);
        if (!next) co_return;
        auto saved = recordOpen(*next);
        co_await std::move(saved);
    } catch (const std::exception& e) {
        qCDebug(lcVideoPlayer) << "recents address back-fill failed:" << e.what();
    }
}

}  // namespace recents_url_backfill
