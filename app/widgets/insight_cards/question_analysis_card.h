#pragma once
#include "app/core/app_export.h"
#include <optional>

#include "app/services/question_insights/question_insight_models.h"
#include "app/widgets/insight_cards/insight_card_frame.h"

// "Question Analysis": how well the question tells strong from weak students (its
// discrimination index in five bands) and how students behaved on it (skips, guesses).
class APP_EXPORT QuestionAnalysisCard : public InsightCardFrame {
    Q_OBJECT
public:
    struct Band {
        QString label;
        ColorRole colour;
    };
    static QuestionAnalysisCard* make(const std::optional<question_insights::QuestionInsights>& insights, QWidget* parent = nullptr);
    // Tested from the top; a value that is no number falls through to "Poor".
    static Band band(double index);
    // "Discrim 0.35 · Good".
    static QString discriminationText(double index);
    // "12% skipped · 30% guessed" (the present parts); empty when neither is present.
    static QString behaviourLine(const question_insights::QuestionInsights& insights);
    // "Guess accuracy 40% · Confident answers 62%"; empty without a guess accuracy.
    static QString guessLine(const question_insights::QuestionInsights& insights);

private:
    QuestionAnalysisCard(const question_insights::QuestionInsights& insights, QWidget* parent);
};
