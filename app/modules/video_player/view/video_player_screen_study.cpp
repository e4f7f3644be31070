// The player screen's concept sheets: the live concepts and, from a concept, the lectures
// across the library that teach it.
#include <QPointer>

#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/modules/video_catalogue/view/video_view_parts.h"
#include "app/modules/video_player/view/cross_video_concept_sheet.h"
#include "app/modules/video_player/view/video_ai_sheets.h"
#include "app/modules/video_player/view/video_player_screen.h"
#include "app/services/enrichment/video_enrichment_service.h"
#include "app/shell/overlays.h"

void VideoPlayerScreen::openConceptsSheet() {
    QPointer<VideoPlayerScreen> self(this);
    auto findAcross = [self](const QString& conceptName) {
        if (!self) return;
        auto find = [self](QString name) -> QCoro::Task<QList<CrossVideoConceptHit>> {
            QPointer<VideoEnrichmentService> service = self ? AppScope::find<VideoEnrichmentService>(self.data()) : nullptr;
            if (!service) co_return QList<CrossVideoConceptHit>{};
            auto call = service->findVideosForConcept(std::move(name));
            co_return co_await std::move(call);
        };
        auto open = [self](QVariantMap args) {
            if (self) video_view_parts::openRoute(self, QStringLiteral("videoplaydetail"), args);
        };
        // Stacked above the concepts sheet, which stays open below it.
        self->openAiSheet(new CrossVideoConceptSheet(conceptName, find, open));
    };
    openAiSheet(video_ai_sheets::conceptsSheet(store_->enrichment(), store_->positionSeconds(),
                                               [this](qint64 s) { store_->seekTo(s); }, findAcross));
}
