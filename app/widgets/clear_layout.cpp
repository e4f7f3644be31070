#include "app/widgets/clear_layout.h"

#include <QLayout>
#include <QWidget>

namespace {

// Takes a dropped widget out of its parent's picture until its deferred deletion. Hiding it would
// do that too, but hiding the focused widget hands the focus on to the next one in the chain
// before the rebuilt view can give it to the new twin of that widget; so the widget is moved
// past its parent's top-left corner, where nothing of it is drawn, and stays what it was.
void moveOutOfSight(QWidget* w) { w->move(-w->width() - 1, -w->height() - 1); }

void drop(QWidget* w, DroppedWidgets dropped) {
    switch (dropped) {
    case DroppedWidgets::deleteNow:
        delete w;
        return;
    case DroppedWidgets::hideThenDeleteLater:
        w->hide();
        break;
    case DroppedWidgets::deleteLater:
        moveOutOfSight(w);
        break;
    }
    w->deleteLater();
}

}  // namespace

void clearLayout(QLayout* layout, const QWidget* keep) { clearLayout(layout, DroppedWidgets::deleteLater, keep); }

void clearLayout(QLayout* layout, DroppedWidgets dropped, const QWidget* keep) {
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* w = item->widget(); w && w != keep) {
            drop(w, dropped);
        } else if (QLayout* nested = item->layout()) {
            clearLayout(nested, dropped, keep);
        }
        delete item;
    }
}
