// The player screen's study tools: the sheet of each AI tool, the live concepts with the videos
// across the library, and the lecture's information sheet.
#include <QPointer>

#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/helpers/haptics.h"
#include "app/modules/video_catalogue/video_catalogue.h"
#include "app/modules/video_player/view/cross_video_concept_sheet.h"
#include "app/modules/video_player/view/faculty_pattern_sheet.h"
#include "app/modules/video_player/view/transcript_search_sheet.h"
#include "app/modules/video_player/view/video_ai_sheets.h"
#include "app/modules/video_player/view/video_ai_toolbar.h"
#include "app/modules/video_player/store/video_player_log.h"
#include "app/modules/video_player/view/video_explain_sheet.h"
#include "app/modules/video_player/view/video_info_sheet.h"
#include "app/modules/video_player/view/video_player_screen.h"
#include "app/services/enrichment/video_enrichment_service.h"
#include "app/shell/overlays.h"

namespace {

// The sheets that close after a tap wait for the jump: the player's own seek, kept inside the
// lecture (the toolbar, the live concept chip and the transcript search, which the rail's search
// entry opens too). A failing seek is logged by the store and ends the wait.
QCoro::Task<void> playerStudySeekAwaited(QPointer<VideoPlayerScreen> screen, qint64 seconds) {
    // The pointer is taken by value and so lives in the coroutine itself; it reads null once the
    // screen is gone, and the wait then ends at once.
    if (!screen) co_return;
    auto seek = screen->store()->seekToSeconds(seconds);
    co_await std::move(seek);
}

}  // namespace

// Returns a function that does the loading, not the result. With the enrichment already in the
// store it hands that over and no service is asked; otherwise the lookup starts when the sheet
// calls the function.
std::function<QCoro::Task<std::optional<VideoEnrichment>>()> VideoPlayerScreen::enrichmentLoad(const QString& contentId) {
    if (store_->enrichment()) return video_ai_sheets::ready(store_->enrichment());
    QPointer<VideoPlayerScreen> self(this);
    const QString hls = store_->inputs().hlsUrl.trimmed(), video = store_->inputs().videoUrl.trimmed();
    const QString primary = hls.isEmpty() ? video : hls;
    // A fallback is given only when it adds a second address. With both a stream and a plain
    // video, the stream is primary and the video the fallback; with one of them alone, or both
    // equal, the fallback is empty.
    const QString fallback = !hls.isEmpty() && !video.isEmpty() && hls != video ? video : QString();
    // The captures live in the function object, not in the coroutine, so they are all read before
    // the first co_await. Keep it that way if steps are added after the wait.
    return [self, primary, fallback, contentId]() -> QCoro::Task<std::optional<VideoEnrichment>> {
        // The service is looked up when the sheet asks, through the screen's scope. A closed
        // screen or an absent service gives nullopt instead of an error.
        QPointer<VideoEnrichmentService> service = self ? AppScope::find<VideoEnrichmentService>(self.data()) : nullptr;
        if (!service) co_return std::nullopt;
        auto call = service->byUrl(primary, contentId, fallback);
        co_return co_await std::move(call);
    };
}

// Pairs the content id for the enrichment lookup with the seek that the sheets use. The rail's
// entries build their own pair in rebuildRail() instead.
VideoPlayerScreen::AiSheetOrigin VideoPlayerScreen::toolbarOrigin() {
    QPointer<VideoPlayerScreen> self(this);
    auto seek = [self](qint64 s) { return playerStudySeekAwaited(self, s); };
    // The older player knows its lecture by id (its title id when it has no content id).
    if (legacyActions_) return {store_->inputs().effectiveContentId(), seek};
    // Here the id is empty, so enrichmentLoad() has just the lecture's addresses to look it up by.
    return {QString(), seek};
}

// The way in for the tool bar, the rail's search and explain entries and the information sheet. It
// logs the action and uses the tool bar's origin; the rail's other entries call openAiTool()
// directly with theirs.
void VideoPlayerScreen::onAiAction(VideoAiAction action) {
    qCDebug(lcVideoPlayer).noquote() << QStringLiteral("[PLAYER] AI action ") + videoAiActionText(action);
    openAiTool(action, toolbarOrigin());
}

// Opens one sheet per action. The origin's id and seek matter to the enrichment sheets; search and
// explain take what they need from the store and the player.
void VideoPlayerScreen::openAiTool(VideoAiAction action, const AiSheetOrigin& origin) {
    if (action != VideoAiAction::concepts) Haptics::selection();  // the concepts sheet ticks itself
    QPointer<VideoPlayerScreen> self(this);
    const auto& seek = origin.seek;
    // The stream address comes first, and the plain video address is used when there is no stream.
    // Only search and explain use this value; the other sheets get their addresses in
    // enrichmentLoad().
    const QString url = store_->inputs().hlsUrl.isEmpty() ? store_->inputs().videoUrl : store_->inputs().hlsUrl;
    switch (action) {
    case VideoAiAction::summary: openAiSheet(video_ai_sheets::summarySheet(enrichmentLoad(origin.contentId), seek)); return;
    case VideoAiAction::notes:
        // The position is read once, as the sheet is created, and does not follow playback
        // afterwards.
        openAiSheet(video_ai_sheets::notesSheet(enrichmentLoad(origin.contentId), store_->positionSeconds(), seek));
        return;
    case VideoAiAction::quiz: openAiSheet(video_ai_sheets::quizSheet(enrichmentLoad(origin.contentId), seek)); return;
    // This sheet gets no seek, so it is the one enrichment sheet here without a jump into the
    // lecture.
    case VideoAiAction::lectureVsNotes: openAiSheet(video_ai_sheets::lectureVsTextbookSheet(enrichmentLoad(origin.contentId))); return;
    case VideoAiAction::concepts: openConceptsSheet(origin); return;
    case VideoAiAction::search:
        // The search takes its strings by value, because a coroutine may outlive the caller's own.
        // Without the service it returns an empty list, which looks the same as a search with no
        // hits.
        openAiSheet(new TranscriptSearchSheet(url, [self](QString u, QString query) -> QCoro::Task<QList<TranscriptHit>> {
            QPointer<VideoEnrichmentService> service = self ? AppScope::find<VideoEnrichmentService>(self.data()) : nullptr;
            if (!service) co_return QList<TranscriptHit>{};
            auto call = service->searchTranscript(std::move(u), std::move(query));
            co_return co_await std::move(call);
        }, [self](qint64 s) { return playerStudySeekAwaited(self, s); }));
        return;
    case VideoAiAction::explain:
        // The explanation is tied to the second at which the sheet was opened; the sheet hands id,
        // address and second back to the function below when it asks.
        openAiSheet(new VideoExplainSheet(store_->inputs().effectiveContentId(), url, store_->positionSeconds(),
                                          [self](QString id, QString u, qint64 at) -> QCoro::Task<std::optional<VideoExplainResult>> {
            QPointer<VideoEnrichmentService> service = self ? AppScope::find<VideoEnrichmentService>(self.data()) : nullptr;
            if (!service) co_return std::nullopt;
            auto call = service->explain(std::move(id), std::move(u), at);
            co_return co_await std::move(call);
        }));
        return;
    }
}

// Two sheets can follow from here: the concepts of this lecture, and from a concept in it the
// videos across the library. The selection tick is given here because openAiTool() leaves it out
// for this action.
void VideoPlayerScreen::openConceptsSheet(const AiSheetOrigin& origin) {
    Haptics::selection();
    QPointer<VideoPlayerScreen> self(this);
    // Runs on a later tap in the concepts sheet, so it checks first that the screen still exists.
    auto findAcross = [self](const QString& conceptName) {
        if (!self) return;
        // Passed on as a function, so that the second sheet runs the lookup itself; an absent
        // service gives it an empty list.
        auto find = [self](QString name) -> QCoro::Task<QList<CrossVideoConceptHit>> {
            QPointer<VideoEnrichmentService> service = self ? AppScope::find<VideoEnrichmentService>(self.data()) : nullptr;
            if (!service) co_return QList<CrossVideoConceptHit>{};
            auto call = service->findVideosForConcept(std::move(name));
            co_return co_await std::move(call);
        };
        // The sheet supplies the route's arguments; the screen only serves as the place to
        // navigate from.
        auto open = [self](QVariantMap args) {
            if (self) video_view_parts::openRoute(self, QStringLiteral("videoplaydetail"), args);
        };
        // Stacked above the concepts sheet, which stays open below it.
        Haptics::selection();
        self->openAiSheet(new CrossVideoConceptSheet(conceptName, find, open));
    };
    openAiSheet(video_ai_sheets::conceptsSheet(enrichmentLoad(origin.contentId), store_->positionSeconds(), origin.seek, findAcross));
}

// Gathers the lecture's data as it stands now and hands the sheet its actions as functions. These
// hold the screen weakly, so a tap after the screen has closed does nothing.
void VideoPlayerScreen::openInfoSheet() {
    Haptics::selection();
    QPointer<VideoPlayerScreen> self(this);
    // A reference into the store, used only within this call; none of the functions below capture
    // it.
    const VideoPlayerInputs& in = store_->inputs();
    video_info_sheet::Inputs inputs;
    inputs.title = in.title;
    // The parts run from the narrowest to the widest, topic before subcategory before category,
    // and a missing one is passed as an empty string.
    inputs.subtitle = video_info_sheet::subtitleLine(
        {in.topicName.value_or(QString()), in.subcategoryName.value_or(QString()), in.categoryName.value_or(QString())});
    // Empty when the enrichment has not arrived yet; nothing here updates the sheet if it comes
    // later.
    inputs.enrichment = store_->enrichment();
    inputs.watchedRatio = store_->watchedRatio();
    // The topic's name serves as the faculty name too, so it matches the first part of the
    // subtitle.
    inputs.facultyName = in.topicName.value_or(QString());
    video_info_sheet::Actions actions;
    // This jump returns without waiting for the player, unlike playerStudySeekAwaited() above.
    actions.jump = [self](qint64 s) { if (self) self->store_->seekTo(s); };
    actions.aiAction = [self](VideoAiAction a) { if (self) self->onAiAction(a); };
    actions.facultyPattern = [self](const QString& name) {
        if (!self) return;
        // The action is a plain function and cannot await, so the sheet's coroutine is handed to
        // startTask() to run by itself.
        startTask(QStringLiteral("video player faculty pattern"),
                  showFacultyPatternSheet(self, name, [self](QString faculty) -> QCoro::Task<std::optional<FacultyTeachingPattern>> {
                      QPointer<VideoEnrichmentService> service = self ? AppScope::find<VideoEnrichmentService>(self.data()) : nullptr;
                      if (!service) co_return std::nullopt;
                      auto call = service->facultyPattern(std::move(faculty));
                      co_return co_await std::move(call);
                  }));
    };
    // No service means no matches: the sheet gets an empty list and needs no separate error path.
    actions.matchPrerequisites = [self](QStringList prereqs) -> QCoro::Task<QList<PrerequisiteMatch>> {
        QPointer<VideoEnrichmentService> service = self ? AppScope::find<VideoEnrichmentService>(self.data()) : nullptr;
        if (!service) co_return QList<PrerequisiteMatch>{};
        auto call = service->matchPrerequisites(std::move(prereqs));
        co_return co_await std::move(call);
    };
    actions.openLecture = [self](QVariantMap args) {
        if (self) video_view_parts::openRoute(self, QStringLiteral("videoplaydetail"), args);
    };
    openAiSheet(video_info_sheet::build(inputs, std::move(actions)));
}
