#pragma once
#include <QScrollArea>
#include <functional>

#include "app/modules/solutions/store/solution_review_bundle.h"

class Tappable;

// The review's question navigator: one numbered cell per question the filters keep, coloured by
// the result (success for correct, danger for wrong, plain for skipped) with a dot on bookmarked
// questions; the cell on screen is ringed and scrolled into view. Tapping a cell reports its place
// in the list.
class ReviewNavigatorStrip : public QScrollArea {
    Q_OBJECT
public:
    ReviewNavigatorStrip(const QList<SolutionQuestion>& questions, const QList<int>& positions, int current,
                         std::function<void(int)> onTap, QWidget* parent = nullptr);
    QList<Tappable*> cells() const { return cells_; }
    // The cell's number (the bundle position + 1) for each cell, in order (tests).
    QStringList numbers() const;
    int currentCell() const { return current_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QList<Tappable*> cells_;
    int current_;
};
