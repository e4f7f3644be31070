#pragma once
#include <QCoroTask>
#include <QWidget>
#include <functional>

#include "app/modules/solutions/store/solution_review_bundle.h"

class Tappable;

// "Question tools": the per-question actions a screen offers, one row each (label, a second line
// and an icon). The sheet knows no action itself: an entry shows only when the screen gives its
// action, and choosing a row closes the sheet before the action runs.
class QuestionToolsSheet : public QWidget {
    Q_OBJECT
public:
    struct Actions {
        std::function<void()> onBookmark, onErrorBook, onAskFaculty, onReport, onManageHighlights, onStickyNotes, onListen,
            onDiscuss, onCopy, onShare, onReplayWalkthrough;
    };
    QuestionToolsSheet(const SolutionQuestion& question, const Actions& actions, QWidget* parent = nullptr);
    QList<Tappable*> rows() const { return rows_; }
    // The labels of the rows, in order.
    QStringList labels() const;

    // Opens the sheet (a dialog on windows at least 720 wide) and runs the chosen action after it closed.
    static QCoro::Task<void> show(QWidget* context, SolutionQuestion question, Actions actions);

private:
    QList<Tappable*> rows_;
};
