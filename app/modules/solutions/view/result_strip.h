#pragma once
#include "app/modules/solutions/store/solution_review_bundle.h"
#include "app/widgets/rounded_box.h"

class ReviewPill;

// One reviewed question's outcome as a wrapping row of pills: the result, the time against the
// cohort, a behaviour tag, the source book, topic, subtopic, difficulty, display id and ideal time.
class ResultStrip : public RoundedBox {
    Q_OBJECT
public:
    explicit ResultStrip(const SolutionQuestion& question, QWidget* parent = nullptr);
    QList<ReviewPill*> pills() const { return pills_; }
    // The texts of the pills, in order (tests, the accessible description).
    QStringList pillTexts() const;

private:
    QList<ReviewPill*> pills_;
};
