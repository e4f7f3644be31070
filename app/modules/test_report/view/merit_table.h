#pragma once
#include <QList>
#include <QPair>
#include <QWidget>

#include "app/models/merit_list_model.h"

class QGridLayout;

// The toppers table of a test's detailed analytics ("Summit Scholars"): a heading row on the
// summit colour (grey at 30 % while the pointer is over it) and one row per merit-list entry in
// the order received, every cell framed in the summit colour at 20 %. The student's own rank is
// followed by " (You)" in the highlight colour; the rest of that row reads as any other.
class MeritTable : public QWidget {
    Q_OBJECT
public:
    explicit MeritTable(QWidget* parent = nullptr);

    // Replaces the rows below the heading.
    void setEntries(const QList<MeritListModel>& entries);
    int rowCount() const { return rows_; }
    bool headingHovered() const { return headingHovered_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QRect rowRect(int row) const;
    void setHeadingHovered(bool hovered);

    QGridLayout* grid_;
    // Each cell with its row (0: the heading).
    QList<QPair<int, QWidget*>> cells_;
    int rows_ = 0;
    bool headingHovered_ = false;
};
