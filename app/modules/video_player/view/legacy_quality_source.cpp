/*
 * Finds the address a hosted video starts with: the task built by make asks the catalogue store
 * for the video's quality rows, turns them into name and address pairs and lets pick choose one by
 * network and device. No store, no detail and no matching rendition all end in an empty string, so
 * the caller has to test for that.
 */
#include "app/modules/video_player/view/legacy_quality_source.h"

#include "app/core/app_scope.h"
#include "app/modules/video_catalogue/video_catalogue.h"
#include "app/modules/video_player/store/legacy_player_connectivity.h"
#include "app/modules/video_player/store/legacy_player_rules.h"
#include "app/modules/video_player/store/video_player_log.h"
#include "app/services/device/device_performance.h"

namespace legacy_quality_source {

std::pair<QString, QString> pick(const QList<QPair<QString, QString>>& sources, const QStringList& connectivity) {
    // The rule answers with a rendition's name only; the loop below finds its address. The first
    // entry of that name wins, and a name that is not in the list gives an empty pair.
    const QString chosen = legacy_player_rules::autoSelectQuality(sources, connectivity, DevicePerformance::defaultVideoQuality());
    for (const auto& [rendition, address] : sources)
        if (rendition == chosen) return {rendition, address};
    return {};
}

std::function<QCoro::Task<QString>(QString)> make(std::shared_ptr<QPointer<QWidget>> cell, std::shared_ptr<LegacyPlayerConnectivity> net) {
    // The captures live in the function object, not in the task's own frame, so the function must
    // outlive a running task: `net` is read after the await.
    return [cell, net](QString videoId) -> QCoro::Task<QString> {
        QPointer<VideoCategoryStore> store = *cell ? AppScope::find<VideoCategoryStore>(*cell) : nullptr;
        if (!store) co_return QString();
        auto call = store->onVideoQualityDetailApiCall(std::move(videoId));
        co_await std::move(call);
        // The store can be destroyed while the call is awaited; the QPointer then reads null, so
        // it is tested again before use.
        if (!store || !store->videoQualityDetail()) co_return QString();
        const auto sources = legacy_player_rules::streamSources(legacy_player_rules::qualityFileRows(*store->videoQualityDetail()));
        // The network kinds are read now, after the answer has arrived, not when the request went
        // out. Without a feed the list is empty.
        const auto [chosen, link] = pick(sources, net ? net->kinds() : QStringList{});
        QStringList shown;
        for (const auto& [rendition, address] : sources) shown << rendition + QStringLiteral(": ") + address.left(80);
        qCDebug(lcVideoPlayer).noquote() << QStringLiteral("[PLAYER] _videoUrls after init: ") + shown.join(QStringLiteral(", "));
        qCDebug(lcVideoPlayer).noquote() << QStringLiteral("[PLAYER] _selectedQuality: ") + chosen;
        co_return link;
    };
}

}  // namespace legacy_quality_source
