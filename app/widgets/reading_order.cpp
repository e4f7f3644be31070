#include "app/widgets/reading_order.h"

#include <QWidget>

namespace reading_order {

QWidget* chainAfter(QWidget* anchor, QWidget* container) {
    if (!anchor || !container) return anchor;
    QWidget* previous = anchor;
    // The container itself first, then depth first, children in the order they were added: a
    // row's heading before its buttons.
    QList<QWidget*> inside{container};
    inside += container->findChildren<QWidget*>();
    for (QWidget* w : inside) {
        if (!(w->focusPolicy() & Qt::TabFocus) || w->window() != anchor->window()) continue;
        QWidget::setTabOrder(previous, w);
        previous = w;
    }
    return previous;
}

}  // namespace reading_order
