#include "app/widgets/growing_column.h"

#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>

GrowingColumn::GrowingColumn(int count, RowFactory makeRow, QMargins margins, int spacing, QWidget* parent)
    : QScrollArea(parent), count_(std::max(0, count)), makeRow_(std::move(makeRow)), inner_(new QWidget) {
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    column_ = new QVBoxLayout(inner_);
    column_->setContentsMargins(margins);
    column_->setSpacing(spacing);
    column_->addStretch(1);
    setWidget(inner_);
    viewport()->setAutoFillBackground(false);
    inner_->setAutoFillBackground(false);
    // The range changes once the rows just made are laid out, and the value as the student scrolls:
    // either may leave the end of the made rows within reach.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { growIfNear(); });
    connect(verticalScrollBar(), &QScrollBar::rangeChanged, this, [this] { growIfNear(); });
    growIfNear();
}

void GrowingColumn::makeUpTo(int index) {
    while (made_ < count_ && made_ <= index) makeBatch();
}

void GrowingColumn::resizeEvent(QResizeEvent* event) {
    QScrollArea::resizeEvent(event);
    growIfNear();
}

// Tab from the last row made goes on to the next row, made for it, rather than out of the list.
bool GrowingColumn::focusNextPrevChild(bool next) {
    if (next && made_ < count_) {
        const QWidget* focused = inner_->focusWidget();
        const QLayoutItem* last = column_->count() > 1 ? column_->itemAt(column_->count() - 2) : nullptr;
        if (focused && last && last->widget() && (focused == last->widget() || last->widget()->isAncestorOf(focused))) makeBatch();
    }
    return QScrollArea::focusNextPrevChild(next);
}

void GrowingColumn::makeBatch() {
    const int end = std::min(count_, made_ + kBatch);
    for (; made_ < end; ++made_) {
        QWidget* row = makeRow_(made_, inner_);
        if (!row) continue;
        column_->insertWidget(column_->count() - 1, row);
        // Shown now rather than at the layout's next pass, so the keyboard focus can move to it.
        if (inner_->isVisible()) row->show();
    }
}

void GrowingColumn::growIfNear() {
    // Measured on the rows' size hints, so the first batches are made before the first layout pass:
    // the column opens with its window filled twice over.
    const int reach = std::max(viewport()->height(), 200) * 2;
    while (made_ < count_ && column_->sizeHint().height() - verticalScrollBar()->value() < reach + viewport()->height()) makeBatch();
}
