#include <QHBoxLayout>
#include <QWidget>

#include "app/core/app_scope.h"
#include "app/core/module_registry.h"
#include "app/modules/attempt_engine/attempt_engine.h"
#include "app/services/engagement/analytics_service.h"
#include <QPointer>
#include "app/core/task_starter.h"
#include "app/modules/notes_reader/notes_reader.h"
#include "app/modules/video_player/store/recents_url_backfill.h"
#include "app/services/recents/recent_videos_service.h"
#include "app/services/storage/preferences.h"
#include "app/modules/video_catalogue/video_catalogue.h"
#include "app/modules/video_player/store/legacy_download_options.h"
#include "app/modules/video_player/store/legacy_player_rules.h"
#include "app/modules/video_player/view/legacy_download_button.h"
#include "app/modules/video_player/store/legacy_video_link_proxy.h"
#include "app/modules/video_player/store/legacy_player_connectivity.h"
#include "app/modules/video_player/view/legacy_quality_source.h"
#include "app/modules/dashboard/dashboard.h"
#include "app/modules/video_player/store/video_player_log.h"
#include "app/modules/video_player/video_player.h"
#include "app/services/device/device_performance.h"
#include "app/modules/video_player/view/video_download_hooks.h"
#include "app/modules/video_player/view/video_player_screen.h"
#include "app/modules/video_player/view/video_player_services.h"

namespace video_player_module {

namespace {

// Once a network address is chosen, the lecture's recents record learns it (in the background).
std::function<void(const QString&, bool)> recentsBackfill(QString contentId) {
    return [contentId](const QString& address, bool hls) {
        startTask(QStringLiteral("video player recents address"),
                  recents_url_backfill::run(contentId, address, hls, [] { return RecentVideosService::instance().all(); },
                                            [](RecentVideoEntry e) { return RecentVideosService::instance().recordOpen(std::move(e)); }));
    };
}

VideoPlayerScreen* videoPlayerScreen(const VideoPlayerInputs& inputs, VideoPlayerStore::Services services,
                                     const video_player_services::ScreenCell& cell, VideoPlayerScreen::DownloadControl download = {},
                                     VideoPlayerScreen::Layout layout = VideoPlayerScreen::Layout::lecture) {
    if (!download)
        download = [](const VideoPlayerInputs& in, QWidget* parent) -> QWidget* { return video_download_hooks::playerDownloadButton(in, parent); };
    if (!services.backfillRecentsUrl) services.backfillRecentsUrl = recentsBackfill(inputs.effectiveContentId());
    auto* screen = new VideoPlayerScreen(inputs, std::move(services), video_player_services::backendFactory(), std::move(download), layout);
    *cell = screen;
    return screen;
}

RouteRow playerRow() {
    return RouteRow{QString::fromLatin1(video_player::kPlayerRoute), ArgumentShape::mapOrNone, RouteTransition::platform, true,
                    [](const RouteArgs& args) -> QWidget* {
                        auto cell = std::make_shared<QPointer<QWidget>>();
                        return videoPlayerScreen(VideoPlayerInputs::from(args.map()), video_player_services::production(cell), cell);
                    },
                    {}};
}

// The older player's arguments: "HH:MM:SS" resume text and its own thumbnail key. It plays in
// the same player as the main route (a real picture that drives saves and seeks), saving every
// 15 s and at each pause; its sources are the offline copy, the hosted video through the
// server's proxy, the HLS link, then the stream rendition picked for the network and device.
QVariantMap videoPlayerLegacyArguments(QVariantMap map) {
    const QString pause = map.value(QStringLiteral("pauseTime")).toString().trimmed();
    if (pause.contains(QLatin1Char(':'))) {
        const auto seconds = legacy_player_rules::clockSeconds(pause);
        if (!seconds) qCDebug(lcVideoPlayer).noquote() << "[SEEK] invalid time string";
        // "00:00:00" is the older lists' mark of a lecture never paused: no place of its own.
        map.insert(QStringLiteral("pauseTime"), seconds && *seconds > 0 ? QString::number(*seconds) : QString());
    }
    if (!map.contains(QStringLiteral("thumbnail"))) map.insert(QStringLiteral("thumbnail"), map.value(QStringLiteral("videoThumbnail")));
    // Only the playback page goes through the proxy; "videoUrl" would otherwise stand in for it.
    map.remove(QStringLiteral("videoUrl"));
    return map;
}

// The topic PDF's page on the server, then its annotations, each waited for (parameters by
// value: the coroutine outlives the call that starts it).
QCoro::Task<void> legacyPdfLeaveSave(QPointer<NotesPdfView> view, QPointer<NotesPageProgress> pages) {
    if (pages) {
        auto page = pages->saveLastPageToBackend();
        co_await std::move(page);
    }
    if (!view) co_return;
    auto annotations = view->exportAndSaveAnnotations(false);
    co_await std::move(annotations);
}

// The older player shows its topic's PDF ("pdfContents") in the right half of the window.
QWidget* withTopicPdf(VideoPlayerScreen* player, const QVariantMap& args) {
    const QString address = notes_reader::serverPdfAddress(args.value(QStringLiteral("pdfContents")).toString());
    // A lecture without a PDF path has no document to show: the viewer would be pointed at the
    // bare server address, ask it for a PDF and put "Couldn't load this PDF" beside a lecture
    // that simply has none. The player then takes the whole window instead of half of it.
    if (address.isEmpty()) return player;
    auto* page = new QWidget();
    page->setObjectName(QStringLiteral("legacyPlayerWithPdf"));
    auto* row = new QHBoxLayout(page);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(player, 1);
    // An older app's annotated copy of the PDF, carried in the lecture's annotation data, is
    // shown in its place.
    auto* pdf = new NotesPdfView(notes_reader::pdfOptionsFor(address, args.value(QStringLiteral("annotationData"))), page);
    pdf->setAccessibleName(QStringLiteral("Topic PDF"));
    // The page reached is kept under the PDF's own id, as the notes reader keeps a note's.
    QPointer<NotesPageProgress> pages = notes_reader::savePagesOf(pdf, args.value(QStringLiteral("pdfId")).toString());
    // The picture's "Back" has the PDF keep its last page on the server and its annotations
    // before the page goes.
    QPointer<NotesPdfView> view(pdf);
    player->setBeforeBackChipLeave([view, pages] { return legacyPdfLeaveSave(view, pages); });
    row->addWidget(pdf, 1);
    return page;
}

// The older player records its opening in the recents and, under the lecture's title id, as
// the home's "continue" card of a video (the subject, the title, the topic).
using RecordOpen = std::function<QCoro::Task<void>(RecentVideoEntry entry)>;
RecordOpen legacyRecordOpen(RecordOpen recents, const VideoPlayerInputs& in, const QString& title) {
    return [recents = std::move(recents), in, title](RecentVideoEntry entry) -> QCoro::Task<void> {
        if (const QString titleId = in.titleId.value_or(QString()); !titleId.isEmpty())
            SmartResumeService(Preferences::instance()).recordVideo(in.categoryName, title, in.topicName, titleId);
        if (!recents) co_return;
        auto record = recents(std::move(entry));
        co_await std::move(record);
    };
}

// The older player's Complete and Bookmark go through the catalogue's store, as its lists do.
LegacyPlayerActions::Actions legacyActions(QWidget* screen) {
    QPointer<QWidget> page(screen);
    auto catalogue = [page]() -> QPointer<VideoCategoryStore> { return page ? AppScope::find<VideoCategoryStore>(page) : nullptr; };
    LegacyPlayerActions::Actions a;
    a.createHistory = [catalogue](QString id) -> QCoro::Task<void> {
        QPointer<VideoCategoryStore> store = catalogue();
        if (!store) co_return;
        auto call = store->onCreateVideoHistoryApiCall(std::move(id));
        co_await std::move(call);
    };
    a.toggleBookmark = [catalogue](QString id) -> QCoro::Task<bool> {
        QPointer<VideoCategoryStore> store = catalogue();
        if (!store) co_return false;
        auto call = store->onCreateBookmarkContentApiCall(std::move(id));
        co_return co_await std::move(call);
    };
    a.watchEvent = [](qint64 total, QString id, qint64 watched) {
        return AnalyticsService::trackVideoWatch(int(total), std::move(id), int(watched));
    };
    return a;
}

// The older player's close lets go of what the lecture left in the shared stores: the
// catalogue's topic detail, chapters and renditions, and the home's video note history. A next
// lecture whose rendition call fails (or is skipped offline) then finds none, never this one's.
std::function<void()> legacyRelease(std::shared_ptr<QPointer<QWidget>> cell, std::shared_ptr<LegacyPlayerConnectivity> net) {
    return [cell, net] {
        net->cancel();
        if (!*cell) return;
        if (QPointer<VideoCategoryStore> catalogue = AppScope::find<VideoCategoryStore>(*cell)) catalogue->clearPlayerDetail();
        if (QPointer<HomeStore> home = AppScope::find<HomeStore>(*cell)) home->clearVideoNoteHistory();
    };
}

RouteRow legacyPlayerRow() {
    return RouteRow{QString::fromLatin1(video_player::kLegacyPlayerRoute), ArgumentShape::map, RouteTransition::slide, true,
                    [](const RouteArgs& args) -> QWidget* {
                        auto cell = std::make_shared<QPointer<QWidget>>();
                        auto services = video_player_services::production(cell);
                        video_player_services::addLegacyRecords(services, cell);
                        services.noSourceNotice = QStringLiteral("Video not available for playback.");
                        services.saveEveryMs = 15'000;
                        services.saveAtPause = true;
                        services.watchEventAtPause = true;
                        services.autoRetries = 3;
                        // The connection kinds count when a rendition is chosen. The buffering by
                        // network and device tier, the disk cache and the media notification belong
                        // to a mobile media engine: this desktop's player buffers and caches on its
                        // own, and the lecture shows in the window, not in a system notification. The
                        // mobile engine's first-frame workaround (a seek to the place and play, 500 ms
                        // after it is ready) is not needed either: this player plays from the first
                        // frame it reports.
                        auto net = std::make_shared<LegacyPlayerConnectivity>();
                        net->subscribe();
                        services.qualitySource = legacy_quality_source::make(cell, net);
                        services.releaseOnClose = legacyRelease(cell, net);
                        services.speedAfterSeekMs = 80;
                        services.endLine = true;
                        services.startSpeed = legacy_player_rules::savedPlaybackSpeed(
                            Preferences::instance().getDouble(QStringLiteral("video_playback_speed")));
                        // A hosted-video page goes through the proxy; a direct media address plays as it is.
                        services.proxyLink = [](QString address) -> QCoro::Task<QString> {
                            if (!legacy_player_rules::vimeoIdIn(address)) {
                                qCDebug(lcVideoPlayer).noquote() << QStringLiteral("[Desktop] No Vimeo ID found in URL: ") + address;
                                co_return address;
                            }
                            auto resolved = LegacyVideoLinkProxy().resolve(std::move(address));
                            co_return co_await std::move(resolved);
                        };
                        const auto sources = legacy_player_rules::streamSources(args.map().value(QStringLiteral("videoQuality")).toList());
                        services.fallbackStream = [sources, net] { return legacy_quality_source::pick(sources, net->kinds()); };
                        // Its own download entry, over the route's "downloadVideoData" renditions.
                        const auto options = legacy_download_options::fromRows(args.map().value(QStringLiteral("downloadVideoData")).toList());
                        auto download = [options, sources](const VideoPlayerInputs& in, QWidget* parent) -> QWidget* {
                            return new LegacyDownloadButton(in, options, sources, parent);
                        };
                        const VideoPlayerInputs inputs = VideoPlayerInputs::from(videoPlayerLegacyArguments(args.map()));
                        services.recordOpen =
                            legacyRecordOpen(std::move(services.recordOpen), inputs, args.map().value(QStringLiteral("title")).toString());
                        VideoPlayerScreen* screen = videoPlayerScreen(inputs,
                                                                      std::move(services), cell, std::move(download),
                                                                      VideoPlayerScreen::Layout::legacy);
                        screen->useLegacyActions(legacyActions(screen));
                        return withTopicPdf(screen, args.map());
                    },
                    [](const RouteArgs& args) {
                        args.checkOptional({.texts = {"topicId", "contentId", "title", "videoThumbnail", "topic_name", "category_name",
                                                      "subcategory_name", "titleId", "categoryId", "subcategoryId", "pauseTime",
                                                      "videoPlayUrl", "pdfId", "pdfContents", "annotationData", "hlsLink"},
                                            .booleans = {"isCompleted", "isBookmark", "isDownloaded"}});
                        args.optList(QStringLiteral("videoQuality"));
                        args.optList(QStringLiteral("downloadVideoData"));
                    }};
}

}  // namespace

void registerModule(ModuleRegistry& registry) {
    // The catalogue's lists ask these for their download controls and the smart review; this
    // registration replaces the catalogue's empty default.
    registry.addStore<VideoCatalogueHooks>(QStringLiteral("VideoCatalogueHooks"),
                                           [](AppScope&) { return video_download_hooks::filledHooks(); });
    registry.addRoutes({playerRow(), legacyPlayerRow()});
}

}  // namespace video_player_module
