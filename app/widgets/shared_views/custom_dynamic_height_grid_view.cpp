/*
 * Lays items out in equal columns inside a vertical scroll area, creating their widgets through
 * the builder. built_ counts the rows inserted so far and is also the index of the next one. A
 * shrink-wrapped grid builds all its rows in the constructor; otherwise fillViewport adds them on
 * scroll and resize, and rows once built stay.
 */
#include "app/widgets/shared_views/custom_dynamic_height_grid_view.h"

#include <QHBoxLayout>
#include <QScrollBar>
#include <QVBoxLayout>

CustomDynamicHeightGridView::CustomDynamicHeightGridView(Builder builder, int itemCount, int perRow, int columnGap,
                                                         int rowGap, bool shrinkWrap, QWidget* parent, Qt::Alignment rowAlignment)
    : QScrollArea(parent), builder_(std::move(builder)), itemCount_(std::max(0, itemCount)), perRow_(std::max(1, perRow)),
      columnGap_(columnGap), rowGap_(rowGap), shrinkWrap_(shrinkWrap), rowAlignment_(rowAlignment), content_(new QWidget) {
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setAutoFillBackground(false);
    rows_ = new QVBoxLayout(content_);
    rows_->setContentsMargins(0, 0, 0, 0);
    rows_->setSpacing(0);
    // This stretch stays last, as rows are inserted before it at index built_, and it takes spare
    // height so that a few rows sit at the top.
    rows_->addStretch(1);
    setWidget(content_);
    // The page behind shows through. After setWidget, which turns the content's fill on (a
    // translucent-background flag instead left the area unpainted, black in a grab).
    content_->setAutoFillBackground(false);
    if (shrinkWrap_) {
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        while (built_ < rowCount()) rows_->insertWidget(built_, buildRow(built_)), ++built_;
    } else {
        connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { fillViewport(); });
    }
}

int CustomDynamicHeightGridView::rowCount(int itemCount, int perRow) {
    if (itemCount <= 0) return 0;
    const int per = std::max(1, perRow);
    // Seven items at three per row give (7 + 2) / 3 = 3 rows.
    return (itemCount + per - 1) / per;
}

QWidget* CustomDynamicHeightGridView::buildRow(int row) {
    auto* rowWidget = new QWidget(content_);
    auto* h = new QHBoxLayout(rowWidget);
    h->setContentsMargins(0, row == 0 ? 0 : rowGap_, 0, 0);
    h->setSpacing(0);
    for (int k = 0; k < perRow_; ++k) {
        if (k > 0) h->addSpacing(columnGap_);
        const int index = row * perRow_ + k;
        // With seven items at three per row, the last row holds index 6 and two empty widgets for
        // 7 and 8.
        QWidget* item = index < itemCount_ ? builder_(rowWidget, index) : new QWidget(rowWidget);
        // Ignoring the width hint leaves the equal stretch factors to set the column widths,
        // whatever the item's content.
        item->setSizePolicy(QSizePolicy::Ignored, item->sizePolicy().verticalPolicy());
        h->addWidget(item, 1, rowAlignment_);
    }
    return rowWidget;
}

void CustomDynamicHeightGridView::fillViewport() {
    // Builds 200 px ahead of the visible part: scrolled to 300 in a 600 px viewport, rows are
    // added until the content is 1100 high.
    const int want = verticalScrollBar()->value() + viewport()->height() + 200;
    while (built_ < rowCount() && content_->sizeHint().height() < want) {
        rows_->insertWidget(built_, buildRow(built_));
        ++built_;
        // Recalculates the layout now, so the loop's next height test counts the new row.
        rows_->activate();
    }
}

void CustomDynamicHeightGridView::resizeEvent(QResizeEvent* event) {
    QScrollArea::resizeEvent(event);
    if (!shrinkWrap_) fillViewport();
}
