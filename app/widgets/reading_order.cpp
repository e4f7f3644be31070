#include "app/widgets/reading_order.h"

#include <QWidget>

namespace reading_order {

QWidget* chainAfter(QWidget* anchor, QWidget* container) {
    if (!anchor || !container) return anchor;
    QWidget* previous = anchor;
    // Depth first, children in the order they were added: a row's heading before its buttons.
    for (QWidget* w : container->findChildren<QWidget*>()) {
        if (!(w->focusPolicy() & Qt::TabFocus) || w->window() != anchor->window()) continue;
        QWidget::setTabOrder(previous, w);
        previous = w;
    }
    return previous;
}

}  // namespace reading_order
