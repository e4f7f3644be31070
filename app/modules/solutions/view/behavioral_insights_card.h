#pragma once
#include "app/modules/solutions/store/review_card_rules.h"
#include "app/widgets/rounded_box.h"

// "Your Behaviour": one tinted row that reads the student's pace on the question against the
// cohort's together with the result. `make` gives none when there is nothing to say.
class BehavioralInsightsCard : public RoundedBox {
    Q_OBJECT
public:
    static BehavioralInsightsCard* make(const SolutionQuestion& question, QWidget* parent = nullptr);
    const review_card_rules::BehaviourInsight& insight() const { return insight_; }

private:
    BehavioralInsightsCard(review_card_rules::BehaviourInsight insight, QWidget* parent);
    review_card_rules::BehaviourInsight insight_;
};
