/*
 * Wraps one box, whose layout takes the chips, in a scroll area without scroll bars; fit() then
 * hands over the filled box and locks the height.
 */
#include "app/widgets/sideways_row.h"

#include <QHBoxLayout>

#include "app/widgets/column_sides.h"

// The layout is built on box_, so box_ must stay declared before row_ in the class.
SidewaysRow::SidewaysRow(QWidget* parent, const QString& objectName, const QMargins& margins, int spacing)
    : QScrollArea(parent), box_(new QWidget(this)), row_(new QHBoxLayout(box_)) {
    setObjectName(objectName);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWidgetResizable(true);
    setFocusPolicy(Qt::NoFocus);
    viewport()->setAutoFillBackground(false);
    box_->setAutoFillBackground(false);
    row_->setContentsMargins(margins);
    row_->setSpacing(spacing);
    ColumnSides::keep(box_, margins.left());
}

void SidewaysRow::fit() {
    // A chip keeps its whole label; the row scrolls instead.
    for (int i = 0; i < row_->count(); ++i)
        if (QWidget* chip = row_->itemAt(i)->widget()) chip->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // The stretch takes the spare width and keeps the chips packed at the start. Every call adds
    // another, so fit() belongs once, after the last chip.
    row_->addStretch(1);
    setWidget(box_);
    box_->setAutoFillBackground(false);  // setWidget turns it on
    setFixedHeight(box_->sizeHint().height());
}
