/*
 * Puts the insights card on screens that hold a question as raw JSON. A host takes the enrichment
 * out of its record, the factory maps it and gives null when there is nothing to show, and the
 * constructor wraps a minimal question around it for the card.
 */
#include "app/modules/solutions/view/ai_insights_panel.h"

#include <QVBoxLayout>

#include "app/modules/solutions/store/bundle_builder.h"
#include "app/modules/solutions/store/review_card_rules.h"
#include "app/modules/solutions/view/ai_insights_card.h"

std::optional<Json> AiInsightsPanel::enrichmentOf(const Json& record) {
    if (!record.is_object()) return std::nullopt;
    // The first key wins when both are present. A null value counts as absent, so the search then
    // goes on to the second key.
    for (const char* key : {"solution_enrichment", "solutionEnrichment"}) {
        const auto it = record.find(key);
        if (it != record.end() && !it->is_null()) return *it;
    }
    return std::nullopt;
}

SolutionQuestion AiInsightsPanel::questionFor(const Inputs& in, const SolutionEnrichment& enrichment) {
    SolutionQuestion q;
    q.questionId = in.questionId;
    q.correctOption = in.correctOptionKey;
    q.selectedOption = in.selectedOptionKey;
    q.status = AttemptStatus::skipped;
    q.enrichment = enrichment;
    return q;
}

AiInsightsPanel* AiInsightsPanel::make(const Inputs& in, ContentEnv env, QWidget* parent) {
    const std::optional<SolutionEnrichment> enrichment = BundleBuilder::mapEnrichment(in.enrichment);
    if (!review_card_rules::hasAiContent(enrichment)) return nullptr;
    return new AiInsightsPanel(in, *enrichment, env, parent);
}

AiInsightsPanel::AiInsightsPanel(const Inputs& in, const SolutionEnrichment& enrichment, ContentEnv env, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("AiInsightsPanel"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(in.padding);
    // The result is used without a null check because make has already put this enrichment through
    // hasAiContent, the same test the card's factory applies.
    AiInsightsCard* card = AiInsightsCard::make(questionFor(in, enrichment), env, this);
    card->setAnnotationTarget(in.sourceLabel, in.questionId);
    col->addWidget(card);
}
