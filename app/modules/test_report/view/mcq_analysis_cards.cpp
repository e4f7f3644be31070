/*
 * Picks the builder for one card of the page and hands it the part of the analysis it reads, so
 * the page needs just this one entry point. Some builders take the whole analysis and others a
 * single block reached through a star. Only cards that fire callbacks or depend on page state also
 * get the context.
 */
#include "app/modules/test_report/view/mcq_analysis_cards.h"

#include "app/modules/test_report/view/mcq_analysis_insight_cards.h"
#include "app/modules/test_report/view/mcq_analysis_report_cards.h"
#include "app/modules/test_report/view/mcq_analysis_score_cards.h"

using namespace mcq_analysis_figures;

namespace mcq_analysis_cards {

// A starred block must be present in the analysis, since nothing here tests it; the caller has to
// choose its cards by what the analysis holds before calling.
QWidget* build(Card card, const McqAnalysis& a, const Context& ctx, QWidget* parent) {
    switch (card) {
        case Card::summary: return summaryCard(a, parent);
        case Card::aiSummary: return aiSummaryCard(a, ctx, parent);
        case Card::topicBreakdown: return topicCard(a, parent);
        case Card::errorBook: return errorBookCard(*a.errorBookUpdate, parent);
        case Card::nextSteps: return nextStepsCard(a, ctx, parent);
        case Card::timeAnalysis: return timeCard(*a.timeAnalysis, parent);
        case Card::skipAnalysis: return skipCard(*a.skipAnalysis, parent);
        case Card::moduleProgress: return moduleCard(*a.moduleProgress, parent);
        case Card::effortScore: return effortCard(*a.effortScore, parent);
        case Card::negativeMarking: return markingCard(*a.negativeMarkingImpact, parent);
        case Card::confidence: return confidenceCard(*a.confidenceCalibration, parent);
        case Card::whatIf: return whatIfCard(*a.whatIfSimulator, parent);
        case Card::questionOfConcern: return concernCard(*a.questionOfConcern, parent);
        case Card::strengthRecap: return strengthCard(a, parent);
        case Card::streaks: return streaksCard(*a.streaks, parent);
        case Card::flashcards: return flashcardCard(*a.flashcardOffer, parent);
        case Card::reAttempt: return reAttemptCard(a, ctx, parent);
        case Card::questionReview: return reviewCard(a, ctx, parent);
        case Card::overview: return overviewCard(a, parent);
        case Card::guesses: return guessCard(a, parent);
        case Card::answerEvolve: return evolveCard(a, parent);
    }
    // Reached only by a value outside the cases above. With no default label, compilers that check
    // enum switches can report a Card left without a case.
    return nullptr;
}

}  // namespace mcq_analysis_cards
