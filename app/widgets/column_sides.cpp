#include "app/widgets/column_sides.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLayout>
#include <QWidget>
#include <algorithm>

#include "app/widgets/page_scroll.h"

ColumnSides::ColumnSides(QWidget* part, int least) : QObject(part), part_(part), least_(least) {
    part->installEventFilter(this);
    place();
}

void ColumnSides::keep(QWidget* part, int least) {
    if (!part || part->findChild<ColumnSides*>(QString(), Qt::FindDirectChildrenOnly)) return;
    new ColumnSides(part, least);
}

QWidget* ColumnSides::box(QWidget* row, int least) {
    auto* box = new QWidget(row->parentWidget());
    auto* line = new QHBoxLayout(box);
    line->setContentsMargins(0, 0, 0, 0);
    line->addWidget(row);
    keep(box, least);
    return box;
}

QWidget* ColumnSides::box(QLayout* row, QWidget* parent, int least) {
    auto* box = new QWidget(parent);
    box->setLayout(row);
    keep(box, least);
    return box;
}

bool ColumnSides::eventFilter(QObject* watched, QEvent* event) {
    // A resize changes the room beside the column; a layout set later asks for its first pass.
    if (watched == part_ && (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest)) place();
    return QObject::eventFilter(watched, event);
}

void ColumnSides::place() {
    QLayout* layout = part_->layout();
    if (!layout) return;
    // The sides the widget was laid out with are its own below the column's width.
    if (!ownSides_) ownSides_ = QMargins(layout->contentsMargins().left(), 0, layout->contentsMargins().right(), 0);
    const int side = PageScroll::columnSide(part_, least_);
    const int left = std::max(ownSides_->left(), side), right = std::max(ownSides_->right(), side);
    const QMargins now = layout->contentsMargins();
    if (now.left() != left || now.right() != right) layout->setContentsMargins(left, now.top(), right, now.bottom());
    // The room beside the column is no part of the least width the widget needs: left in, it
    // would hold the window at its width when the student narrows it.
    const int least = layout->totalMinimumSize().width() - left - right + ownSides_->left() + ownSides_->right();
    if (part_->minimumWidth() != least) part_->setMinimumWidth(least);
}
