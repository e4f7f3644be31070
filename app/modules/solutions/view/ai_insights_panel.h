#pragma once
#include <QMargins>
#include <QWidget>
#include <optional>

#include "app/models/json_kit.h"
#include "app/modules/solutions/store/solution_review_bundle.h"
#include "app/widgets/smart_content/content_env.h"

// The AI insights card for screens outside the solution review: it reads the raw enrichment
// object that travels with a host's question record and shows the review's own card for it.
// A pure view: it keeps no state and is built again whenever its host rebuilds.
class AiInsightsPanel : public QWidget {
    Q_OBJECT
public:
    struct Inputs {
        std::optional<Json> enrichment;
        QString correctOptionKey;
        std::optional<QString> selectedOptionKey;
        QString questionId;
        // Handed with the question id to the card's trap callout: "question", or
        // "masterquestion" for a mock's questions.
        QString sourceLabel = QStringLiteral("question");
        QMargins padding{0, 6, 0, 6};
    };
    // None when the enrichment is absent, not an object, empty, or has nothing to show.
    static AiInsightsPanel* make(const Inputs& inputs, ContentEnv env, QWidget* parent = nullptr);
    // The question the card is given: only the ids, the two keys, status skipped and the enrichment.
    static SolutionQuestion questionFor(const Inputs& inputs, const SolutionEnrichment& enrichment);
    // The enrichment of a host's question record ("solution_enrichment", else "solutionEnrichment").
    static std::optional<Json> enrichmentOf(const Json& record);

private:
    AiInsightsPanel(const Inputs& inputs, const SolutionEnrichment& enrichment, ContentEnv env, QWidget* parent);
};
