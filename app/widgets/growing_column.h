#pragma once
#include <QMargins>
#include <QScrollArea>
#include <functional>

#include "app/core/app_export.h"

class QVBoxLayout;

// A scrolling column of rows that are made as the scroll comes near them: the first batch at once
// (enough to fill the window twice), the next whenever fewer than a window's height of rows is
// left below the view. A list of thousands opens at the cost of its first screenful and never
// holds more widgets than the student has scrolled past; every row is still reached by scrolling
// or by moving the keyboard focus down the list.
class APP_EXPORT GrowingColumn : public QScrollArea {
    Q_OBJECT
public:
    // Makes row `index` (0 ≤ index < count) as a child of `parent`.
    using RowFactory = std::function<QWidget*(int index, QWidget* parent)>;
    static constexpr int kBatch = 24;  // rows made at a time

    GrowingColumn(int count, RowFactory makeRow, QMargins margins, int spacing, QWidget* parent = nullptr);

    // How many rows the column holds in all, and how many are made so far.
    int count() const { return count_; }
    int madeCount() const { return made_; }
    // Makes the rows up to `index` (a caller that moves to a row further down).
    void makeUpTo(int index);

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void makeBatch();
    void growIfNear();
    int count_;
    int made_ = 0;
    RowFactory makeRow_;
    QWidget* inner_;
    QVBoxLayout* column_;
};
