#pragma once
#include <QDateTime>
#include <QSet>
#include <functional>

#include "app/modules/solutions/store/solution_review_bundle.h"

class QVBoxLayout;
class QWidget;

// The review queue's study aids around one question of the solution screen, for the hosts that
// ask for them (the practice and mock practice reviews): the confidence rater before the answer
// (practice), the cohort's time, and the question page under fling and auto-advance navigation.
class SolutionStudyAidsPlacer {
public:
    struct Moves {
        std::function<void()> previous;
        std::function<void()> next;
        bool canGoPrevious = false;
        bool canGoNext = false;
    };
    // When the screen opened: the time a rating is measured from.
    SolutionStudyAidsPlacer() : openedAt_(QDateTime::currentDateTimeUtc()) {}

    // Adds the aids above the page to `column` and gives the widget to add in place of `page`
    // (the page itself when the bundle asks for no aids). `rebuild` redraws the host.
    QWidget* place(SolutionStudyAids aids, const SolutionQuestion& question, int index, QWidget* page, const Moves& moves,
                   QVBoxLayout* column, QWidget* parent, std::function<void()> rebuild);

private:
    QDateTime openedAt_;
    QSet<int> revealed_;  // practice questions whose answer the student revealed
};
