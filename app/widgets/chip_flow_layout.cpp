#include "app/widgets/chip_flow_layout.h"

#include <QWidget>
#include <algorithm>

ChipFlowLayout::ChipFlowLayout(QWidget* parent, int spacing) : QLayout(parent), gap_(spacing) { setContentsMargins(0, 0, 0, 0); }

ChipFlowLayout::~ChipFlowLayout() {
    while (QLayoutItem* item = takeAt(0)) delete item;
}

void ChipFlowLayout::addItem(QLayoutItem* item) { items_.append(item); }

QLayoutItem* ChipFlowLayout::takeAt(int index) { return index >= 0 && index < items_.size() ? items_.takeAt(index) : nullptr; }

QSize ChipFlowLayout::minimumSize() const {
    QSize size;
    for (const QLayoutItem* item : items_) size = size.expandedTo(item->minimumSize());
    return size;
}

void ChipFlowLayout::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

// Places the items line by line; the height used.
int ChipFlowLayout::arrange(const QRect& rect, bool apply) const {
    int x = rect.x(), y = rect.y(), lineHeight = 0;
    QList<QPair<QLayoutItem*, QRect>> line;
    const auto place = [&] {
        const int spare = line.isEmpty() ? 0 : rect.x() + rect.width() - (line.last().second.right() + 1);
        const int shift = centreAcross_ ? std::max(0, spare / 2) : 0;
        for (const auto& [item, box] : line) {
            QRect at = box.translated(shift, 0);
            if (centreLines_) at.moveTop(box.top() + (lineHeight - box.height()) / 2);
            if (apply) item->setGeometry(at);
        }
        line.clear();
    };
    for (QLayoutItem* item : items_) {
        if (item->widget() && item->widget()->isHidden()) continue;
        // An item wider than the line (a long pill) takes the line's width rather than overflow it.
        QSize hint = item->sizeHint().boundedTo(QSize(std::max(1, rect.width()), QWIDGETSIZE_MAX));
        // An item whose text wraps (a card of a fixed width) is as tall as that width needs.
        if (item->hasHeightForWidth()) hint.setHeight(std::max(hint.height(), item->heightForWidth(hint.width())));
        if (x > rect.x() && x + hint.width() > rect.right() + 1) {
            place();
            x = rect.x();
            y += lineHeight + (lineGap_ < 0 ? gap_ : lineGap_);
            lineHeight = 0;
        }
        // A gap between groups of items separates them on one line; it never indents a line.
        if (item->spacerItem() && x == rect.x()) continue;
        line.append({item, QRect(QPoint(x, y), hint)});
        x += hint.width() + gap_;
        lineHeight = std::max(lineHeight, hint.height());
    }
    place();
    return y + lineHeight - rect.y();
}
