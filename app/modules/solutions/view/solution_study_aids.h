#pragma once
#include <QDateTime>
#include <QHash>
#include <QSet>
#include <functional>
#include <memory>
#include <optional>

#include "app/helpers/clock.h"
#include "app/modules/review_queue/review_queue.h"
#include "app/modules/solutions/store/solution_review_bundle.h"

class QVBoxLayout;
class QWidget;

// The review queue's study aids around one question of the solution screen, for the hosts that
// ask for them (the practice and mock practice reviews): the confidence rater before the answer
// (practice; the answer stays hidden until it is revealed), the cohort's time, the question page
// under fling and auto-advance navigation, and the action bar under it with the notes, the
// highlighter and the local bookmark categories (practice).
class SolutionStudyAidsPlacer {
public:
    struct Moves {
        std::function<void()> previous;
        std::function<void()> next;
        bool canGoPrevious = false;
        bool canGoNext = false;
    };
    // When the screen opened: the time a rating is measured from.
    SolutionStudyAidsPlacer() : openedAt_(Clock::now().toUTC()) {}

    // Whether the page of question `index` is drawn without its answer (not revealed yet).
    bool answerHidden(SolutionStudyAids aids, int index) const;
    // The question as its page shows it: without the answer, the verdicts and the explanation
    // while the answer is hidden.
    SolutionQuestion shown(SolutionStudyAids aids, const SolutionQuestion& question, int index) const;

    // Adds the aids above the page to `column` and gives the widget to add in place of `page`
    // (the page itself when the bundle asks for no aids). `rebuild` redraws the host.
    QWidget* place(const SolutionReviewBundle& bundle, int index, QWidget* page, const Moves& moves, QVBoxLayout* column, QWidget* parent,
                   std::function<void()> rebuild);
    // The practice review files a new bookmark under a local category, and forgets the category
    // of a question no longer bookmarked.
    void bookmarkChanged(SolutionStudyAids aids, QWidget* context, const QString& questionId, bool bookmarked);

    // The notes kept on a question while the screen is open (tests).
    QList<sticky_note::StickyNote> notesOf(const QString& questionId) const { return notes_.value(questionId); }
    bool highlighting() const { return highlighting_; }

private:
    QWidget* actionBar(const SolutionReviewBundle& bundle, const SolutionQuestion& question, QWidget* parent, std::function<void()> rebuild);
    void applyHighlighter(QWidget* page) const;

    QDateTime openedAt_;
    QSet<int> revealed_;  // practice questions whose answer the student revealed
    int confidence_ = 50;  // the rater keeps its value from question to question
    QHash<QString, QList<sticky_note::StickyNote>> notes_;
    bool highlighting_ = false;
    std::optional<QString> activeColor_;
    bool eraser_ = false;
    std::shared_ptr<int> life_ = std::make_shared<int>(0);  // gone with the placer (its screen)
};
