/*
 * Counts a section's answered and marked questions by going through its records on each call; an
 * empty list gives 0.
 */
#include "app/widgets/attempt/attempt_feed.h"

int AttemptSectionView::answeredCount() const {
    return int(std::count_if(answers.begin(), answers.end(), [](const AttemptQuestionView& a) { return a.answered; }));
}

int AttemptSectionView::markedCount() const {
    return int(std::count_if(answers.begin(), answers.end(), [](const AttemptQuestionView& a) { return a.markedForReview; }));
}
