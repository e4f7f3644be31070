#include "app/modules/solutions/view/solution_study_aids.h"

#include <QVBoxLayout>

#include "app/helpers/spacing.h"
#include "app/modules/review_queue/review_queue.h"

QWidget* SolutionStudyAidsPlacer::place(SolutionStudyAids aids, const SolutionQuestion& question, int index, QWidget* page,
                                        const Moves& moves, QVBoxLayout* column, QWidget* parent, std::function<void()> rebuild) {
    if (aids == SolutionStudyAids::none) return page;
    auto* strip = new QWidget(parent);
    strip->setObjectName(QStringLiteral("solutionStudyAids"));
    auto* col = new QVBoxLayout(strip);
    col->setContentsMargins(Space::s16, Space::s8, Space::s16, 0);
    col->setSpacing(Space::s8);
    // The practice review asks how sure the student was before counting the answer as seen; the
    // mock practice review counts an answered question as seen.
    bool revealed = question.selectedOption.has_value();
    if (aids == SolutionStudyAids::practice) {
        revealed = revealed_.contains(index);
        if (!revealed)
            col->addWidget(review_queue::createConfidenceRater(QString(), openedAt_, [this, index, rebuild] {
                revealed_.insert(index);
                if (rebuild) rebuild();
            }, strip));
    }
    col->addWidget(review_queue::createTimeVsAverage(question.questionId, strip));
    column->addWidget(strip);
    return review_queue::wrapWithSwipeNavigation(page, {moves.previous, moves.next, revealed, moves.canGoPrevious, moves.canGoNext}, parent);
}
