/*
 * Binds the AI sheets' calls to the services that a widget's scope offers. Each service is looked
 * up once and held weakly by the functions made here, so they may outlive it; they then answer
 * with an empty or failed result instead of calling it.
 */
#include "app/modules/notes_reader/view/ai_services.h"

#include <QPointer>
#include <QWidget>

#include "app/core/app_scope.h"
#include "app/modules/attempt_engine/attempt_engine.h"
#include "app/services/coach/learning_techniques_service.h"
#include "app/services/enrichment/notes_enrichment_service.h"

namespace {
// Prefers a review service offered directly by the scope and falls back to the one held by the
// attempt engine's services; null when the scope has neither.
SrsService* aiServicesSrs(const QWidget* context) {
    if (auto* own = AppScope::find<SrsService>(context)) return own;
    auto* services = AppScope::find<AttemptEngineServices>(context);
    return services ? &services->srs() : nullptr;
}
}  // namespace

AiServices AiServices::from(const QWidget* context) {
    QPointer<NotesEnrichmentService> enrichment = AppScope::find<NotesEnrichmentService>(context);
    QPointer<NotesAiService> ai = AppScope::find<NotesAiService>(context);
    QPointer<SrsService> srs = aiServicesSrs(context);
    QPointer<LearningTechniquesService> techniques = AppScope::find<LearningTechniquesService>(context);
    AiServices s;
    // The capture is read only before the co_await. A suspended coroutine refers to its closure
    // without copying it, while the by-value parameters live in its own frame.
    s.chapter = [enrichment](QString url, QString id) -> QCoro::Task<std::optional<NotesEnrichmentChapter>> {
        if (!enrichment) co_return std::nullopt;
        auto call = enrichment->chapter(url, id);
        co_return co_await std::move(call);
    };
    s.page = [enrichment](QString url, qint64 page, QString id) -> QCoro::Task<std::optional<NotesEnrichmentPage>> {
        if (!enrichment) co_return std::nullopt;
        auto call = enrichment->page(url, page, id);
        co_return co_await std::move(call);
    };
    s.explain = [ai](AiExplainMode mode, QString question, QString pageCtx, QString chapterCtx, QString id) -> QCoro::Task<NotesAiResponse> {
        if (!ai) co_return NotesAiResponse::failed(QStringLiteral("AI request failed"));
        auto call = ai->explain(mode, question, pageCtx, chapterCtx, id);
        co_return co_await std::move(call);
    };
    s.startCards = [srs](QString id, QString url, int page) -> QCoro::Task<AiStackResult> {
        if (!srs) co_return AiStackResult{0, QStringLiteral("unavailable")};
        // Empty strings become absent values: an empty id with url "u" reaches the service as
        // nullopt, "u" and the page.
        auto call = srs->startCards(id.isEmpty() ? std::nullopt : std::optional<QString>(id),
                                    url.isEmpty() ? std::nullopt : std::optional<QString>(url), page);
        const SrsStartResult result = co_await std::move(call);
        co_return AiStackResult{result.created, result.reason};
    };
    s.respondRecall = [techniques](QString text, qint64 rating) -> QCoro::Task<bool> {
        // In the shape AiQuickRecallSheet takes as Send, false means not saved and keeps the sheet
        // open with its text.
        if (!techniques) co_return false;
        auto call = techniques->respondRecall(text, rating);
        co_return co_await std::move(call);
    };
    return s;
}
