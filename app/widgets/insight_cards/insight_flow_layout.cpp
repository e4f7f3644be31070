/*
 * Wraps items onto lines with one routine, place(), that serves both measuring and moving:
 * heightForWidth() runs it without touching the items, setGeometry() runs it to position them. It
 * first breaks the lines and only then sets positions, because a line's height is known once its
 * last item is in. The layout owns its items and deletes them in the destructor.
 */
#include "app/widgets/insight_cards/insight_flow_layout.h"

#include <QWidget>
#include <algorithm>

InsightFlowLayout::InsightFlowLayout(int hSpacing, int vSpacing, QWidget* parent) : QLayout(parent), hSpacing_(hSpacing), vSpacing_(vSpacing) {
    // place() works on the bare rectangle and does not read the contents margins.
    setContentsMargins(0, 0, 0, 0);
}

InsightFlowLayout::~InsightFlowLayout() {
    while (QLayoutItem* item = takeAt(0)) delete item;
}

void InsightFlowLayout::addItem(QLayoutItem* item) { items_.append(item); }

QLayoutItem* InsightFlowLayout::takeAt(int index) {
    if (index < 0 || index >= items_.size()) return nullptr;
    return items_.takeAt(index);
}

void InsightFlowLayout::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    place(rect, true);
}

// The preferred size puts everything on one line: widths 30 and 40 with a spacing of 6 give 76.
QSize InsightFlowLayout::sizeHint() const {
    int width = 0, height = 0;
    for (QLayoutItem* item : items_) {
        if (item->isEmpty()) continue;
        width += item->sizeHint().width() + (width ? hSpacing_ : 0);
        height = std::max(height, item->sizeHint().height());
    }
    return {width, height};
}

// The largest single item is enough, since the rest can wrap below it.
QSize InsightFlowLayout::minimumSize() const {
    QSize size;
    for (QLayoutItem* item : items_) size = size.expandedTo(item->minimumSize());
    return size;
}

int InsightFlowLayout::place(const QRect& rect, bool apply) const {
    struct Placed {
        QLayoutItem* item;
        int x;
        int line;
    };
    QList<Placed> placed;
    QList<int> lineHeights{0};
    int x = rect.x();
    for (QLayoutItem* item : items_) {
        if (item->isEmpty()) continue;
        const QSize hint = item->sizeHint();
        // QRect::right() is x + width - 1, hence the + 1. In a width of 100 with spacing 6, a 34
        // after a 60 ends at exactly 100 and stays; a 35 wraps. The first item of a line never
        // wraps, however wide, and is narrowed to the rectangle below.
        if (x > rect.x() && x + hint.width() > rect.right() + 1) {
            x = rect.x();
            lineHeights.append(0);
        }
        placed.append({item, x, int(lineHeights.size()) - 1});
        lineHeights.last() = std::max(lineHeights.last(), hint.height());
        x += hint.width() + hSpacing_;
    }
    QList<int> tops;
    int y = rect.y();
    for (int h : lineHeights) {
        tops.append(y);
        y += h + vSpacing_;
    }
    if (apply)
        for (const Placed& p : placed) {
            const QSize hint = p.item->sizeHint();
            const int top = tops[p.line] + (lineHeights[p.line] - hint.height()) / 2;
            p.item->setGeometry(QRect(QPoint(p.x, top), QSize(std::min(hint.width(), rect.width()), hint.height())));
        }
    // The loop adds a spacing after the last line too, so one is taken off: two lines of 20 with 4
    // between give 44.
    return placed.isEmpty() ? 0 : y - vSpacing_ - rect.y();
}
