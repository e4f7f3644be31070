#include "app/widgets/smart_content/table_scroller.h"

#include <QScrollBar>

#include "app/widgets/smart_content/table_grid.h"

TableScroller::TableScroller(TableGrid* grid, LeastWidth leastWidth, QWidget* parent)
    : QScrollArea(parent), grid_(grid), leastWidth_(std::move(leastWidth)) {
    setWidget(grid);
    setWidgetResizable(false);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // No Tab stop: the grid is text with nothing to act on, and a stop there would be a
    // nameless box with no ring between the page's controls.
    setFocusPolicy(Qt::NoFocus);
    viewport()->setAutoFillBackground(false);
    grid->resize(grid->naturalWidth(), grid->heightForWidth(grid->naturalWidth()));
    setFixedHeight(grid->height() + horizontalScrollBar()->sizeHint().height());
}

void TableScroller::resizeEvent(QResizeEvent* event) {
    QScrollArea::resizeEvent(event);
    fit();
}

// The least width is measured on the space the table has here (a side pane is far narrower
// than the screen), not on the screen.
void TableScroller::fit() {
    const int available = width();
    if (available <= 0) return;
    grid_->setContentWidths(leastWidth_ ? leastWidth_(grid_->columnCount(), available) : 0);
    const int w = grid_->fittedWidth(available);
    grid_->setFixedWidth(w);
    grid_->resize(w, grid_->heightForWidth(w));
    const int h = grid_->height() + (w > available ? horizontalScrollBar()->sizeHint().height() : 0);
    if (h != height()) setFixedHeight(h);
}
