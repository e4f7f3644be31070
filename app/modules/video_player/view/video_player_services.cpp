#include "app/modules/video_player/view/video_player_services.h"

#include <QDir>
#include <QFileInfo>

#include "app/api_service/api_service.h"
#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/modules/video_catalogue/video_catalogue.h"
#include "app/modules/video_player/store/legacy_player_rules.h"
#include "app/modules/video_player/store/video_save_for_later.h"
#include "app/services/coach/brain_service.h"
#include "app/services/engagement/analytics_service.h"
#include "app/modules/video_player/view/channel_video_player.h"
#include "app/modules/video_player/view/player_info_toast.h"
#include "app/services/bookmarks/unified_bookmarks_service.h"
#include "app/services/downloads/download_service.h"
#include "app/services/enrichment/video_enrichment_service.h"
#include "app/services/enrichment/video_study_plan_service.h"
#include "app/services/recents/recent_videos_service.h"
#include "app/services/recents/video_position_service.h"
#include "app/services/storage/db_helper.h"
#include "engine/channel_names.h"
#include "engine/method_channel.h"

#ifndef PELSKORA_VIDEO_CHAPTER_CDN
#define PELSKORA_VIDEO_CHAPTER_CDN "vz-chapters.pelskora-cdn.net"
#endif

namespace video_player_services {

namespace {

bool videoServicesInside(const QString& folder, const QString& path) {
    if (folder.isEmpty()) return false;
    const QString root = QFileInfo(folder).canonicalFilePath();
    const QString file = QFileInfo(path).canonicalFilePath();
    return !root.isEmpty() && !file.isEmpty() && file.startsWith(root + QLatin1Char('/'));
}

QCoro::Task<void> videoServicesWakeLock(bool on) {
    const engine::MethodChannel channel(QString::fromLatin1(engine::channels::kWakeLock));
    try {
        auto call = channel.invoke(QStringLiteral("toggle"), QVariantMap{{QStringLiteral("enable"), on}});
        co_await std::move(call);
    } catch (const std::exception&) {
        // A machine that cannot keep the screen on simply lets it sleep.
    }
}

// The content bookmark through the API, and beside it the whole-video entry of the unified
// bookmarks (found through the screen's scope; without that service only the content bookmark
// is written).
class ApiVideoSaveForLater : public VideoSaveForLater {
public:
    explicit ApiVideoSaveForLater(ScreenCell screen) : screen_(std::move(screen)) {}
    QCoro::Task<void> createBookmarkContent(QString contentId) override {
        auto call = ApiService().createBookMarkContent(std::move(contentId));
        co_await std::move(call);
    }
    QCoro::Task<void> removeBookmarkContent(QString contentId) override {
        auto call = ApiService().deleteBookMarkContent(std::move(contentId));
        co_await std::move(call);
    }
    QCoro::Task<void> updateUnifiedBookmark(QString contentId, bool saved) override {
        QPointer<UnifiedBookmarksService> service = *screen_ ? AppScope::find<UnifiedBookmarksService>(screen_->data()) : nullptr;
        if (!service) co_return;
        // The service reports its failures as empty results; a missing entry follows on the next change.
        if (saved) {
            auto call = service->removeVideoFileBookmark(std::move(contentId));
            co_await std::move(call);
        } else {
            auto call = service->bookmarkVideoFile(std::move(contentId));
            co_await std::move(call);
        }
    }

private:
    ScreenCell screen_;
};

}  // namespace

BackendFactory& backendOverride() {
    static BackendFactory factory;
    return factory;
}

BackendFactory backendFactory() {
    if (backendOverride()) return backendOverride();
    return [](QWidget* surface, QObject* owner) -> VideoPlayerBackend* { return new ChannelVideoPlayer(surface, owner); };
}

QString chapterCdnDomain() { return QString::fromLatin1(PELSKORA_VIDEO_CHAPTER_CDN); }

std::optional<QString> downloadedFile(const QString& titleId) {
    auto row = DbHelper().getVideoByTitleId(titleId);
    if (!row) return std::nullopt;
    const QString path = row->videoPath.value_or(QString());
    if (path.isEmpty() || !videoServicesInside(DownloadService::instance().documentsFolder(), path)) return std::nullopt;
    return path;
}

VideoPlayerStore::Services production(ScreenCell screen) {
    VideoPlayerStore::Services s;
    s.downloadedFile = [](const QString& titleId) { return downloadedFile(titleId); };
    s.topicDetailList = [](QString key) { return ApiService().videoTopicDetailList(std::move(key)); };
    s.chapterList = [](QString id) { return ApiService().videoChapterizationList(std::move(id)); };
    s.enrichment = [screen](QString primary, QString fallback) -> QCoro::Task<std::optional<VideoEnrichment>> {
        auto* service = *screen ? AppScope::find<VideoEnrichmentService>(screen->data()) : nullptr;
        if (!service) co_return std::nullopt;
        auto call = service->byUrl(std::move(primary), {}, std::move(fallback));
        co_return co_await std::move(call);
    };
    // The study plan passes the recents' progress on to the server, and it is made on its first
    // lookup. Whatever road opened the lecture (search, a bookmark, a note, the home, a link),
    // the player makes sure of it as it records the open (its page is in the window then), so
    // that no road leaves the server without the student's progress. Not at a save: the last
    // one runs as the page goes, when its scope may be going too.
    const auto serverFollows = [screen] {
        if (*screen) AppScope::find<VideoStudyPlanService>(screen->data());
    };
    s.recordOpen = [serverFollows](RecentVideoEntry entry) {
        serverFollows();
        return RecentVideosService::instance().recordOpen(std::move(entry));
    };
    s.saveProgress = [](QString id, qint64 d, bool completed, qint64 p) {
        return RecentVideosService::instance().updateProgress(std::move(id), d, completed, p);
    };
    s.wakeLock = [](bool on) { startTask(QStringLiteral("video player wake lock"), videoServicesWakeLock(on)); };
    s.toast = [screen](const QString& text, std::optional<int> shownMs) {
        if (*screen) PlayerInfoToast::show(screen->data(), text, shownMs.value_or(PlayerInfoToast::kShownMs));
    };
    s.savedPosition = [](QString contentId) -> QCoro::Task<std::optional<qint64>> {
        auto fetch = VideoPositionService::instance().fetch(std::move(contentId));
        const std::optional<VideoPosition> position = co_await std::move(fetch);
        if (!position) co_return std::nullopt;
        co_return position->positionSeconds;
    };
    s.chapterCdnDomain = chapterCdnDomain();
    s.saveForLater = std::make_shared<ApiVideoSaveForLater>(screen);
    return s;
}

void addLegacyRecords(VideoPlayerStore::Services& s, ScreenCell screen) {
    s.isHls = &legacy_player_rules::isHlsUrl;
    auto catalogue = [screen]() -> QPointer<VideoCategoryStore> {
        return *screen ? AppScope::find<VideoCategoryStore>(screen->data()) : nullptr;
    };
    // A stored copy gone from the disk: the catalogue shows the lecture as not downloaded.
    s.offlineCopyMissing = [catalogue](const QString& titleId) {
        if (QPointer<VideoCategoryStore> store = catalogue()) store->markNotDownloaded(titleId);
    };
    // The lecture's rows and chapter markers load into the catalogue's store, where the player
    // reads them (its close empties them again). The store catches and logs a failed request;
    // the player then finds an empty list and plays on without rows or chapters.
    s.lectureRowsByContentId = true;
    s.topicDetailList = [catalogue](QString contentId) -> QCoro::Task<QList<VideoTopicDetailModel>> {
        QPointer<VideoCategoryStore> store = catalogue();
        if (!store) co_return {};
        auto load = store->onTopicDetailApiCall(std::move(contentId));
        co_await std::move(load);
        co_return store ? store->videotopicdetail() : QList<VideoTopicDetailModel>();
    };
    s.chapterList = [catalogue](QString videoId) -> QCoro::Task<QList<VideoChapterizationListModel>> {
        QPointer<VideoCategoryStore> store = catalogue();
        if (!store) co_return {};
        auto load = store->onVideoChapterizationDetailApiCall(std::move(videoId));
        co_await std::move(load);
        co_return store ? store->videoChapterizationList() : QList<VideoChapterizationListModel>();
    };
    // The watch position is saved through the store too, which logs a failed save.
    s.lastWatched = [catalogue](QString id, QString clock) -> QCoro::Task<void> {
        QPointer<VideoCategoryStore> store = catalogue();
        if (!store) co_return;
        auto save = store->onVideoProgressApiCall(std::move(id), std::move(clock));
        co_await std::move(save);
    };
    s.watchEvent = [](qint64 total, QString id, qint64 watched) -> QCoro::Task<void> {
        try {
            auto track = AnalyticsService::trackVideoWatch(int(total), std::move(id), int(watched));
            co_await std::move(track);
        } catch (const std::exception&) {
        }
    };
    // The planner is found while the screen lives; the call itself may outlive it.
    auto planner = [screen]() -> QPointer<BrainService> { return *screen ? AppScope::find<BrainService>(screen->data()) : nullptr; };
    s.completionCheck = [planner]() -> QCoro::Task<void> {
        QPointer<BrainService> brain = planner();
        if (!brain) co_return;
        try {
            auto check = brain->checkForCompletions();
            co_await std::move(check);
        } catch (const std::exception&) {
        }
    };
    s.contentDone = [planner](QString id, qint64 minutes) -> QCoro::Task<void> {
        QPointer<BrainService> brain = planner();
        if (!brain) co_return;
        try {
            auto done = brain->markContentDone(std::move(id), minutes);
            co_await std::move(done);
        } catch (const std::exception&) {
        }
    };
}

}  // namespace video_player_services
