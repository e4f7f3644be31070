#pragma once
#include <QCoroTask>
#include <QString>
#include <functional>
#include <optional>

#include "app/services/enrichment/notes_ai_service.h"
#include "app/services/enrichment/notes_enrichment.h"

class QWidget;

// The spaced-review service's answer to "Add to stack": cards created and, on a refusal, why.
struct AiStackResult {
    qint64 created = 0;
    std::optional<QString> reason;
};

// The calls the AI sheets and panels make, as functions so tests can answer them. `from`
// reaches the app's services through the scope of a widget; a service that is missing answers
// "no record" / a failure.
struct AiServices {
    std::function<QCoro::Task<std::optional<NotesEnrichmentChapter>>(QString contentUrl, QString contentId)> chapter;
    std::function<QCoro::Task<std::optional<NotesEnrichmentPage>>(QString contentUrl, qint64 page, QString contentId)> page;
    std::function<QCoro::Task<NotesAiResponse>(AiExplainMode mode, QString question, QString pageContext, QString chapterContext,
                                               QString contentId)>
        explain;
    std::function<QCoro::Task<AiStackResult>(QString contentId, QString contentUrl, int page)> startCards;
    std::function<QCoro::Task<bool>(QString response, qint64 selfRating)> respondRecall;

    static AiServices from(const QWidget* context);
};

