#include "app/widgets/clear_layout.h"

#include <QLayout>
#include <QWidget>

void clearLayout(QLayout* layout, const QWidget* keep) {
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* w = item->widget(); w && w != keep) {
            w->hide();
            w->deleteLater();
        } else if (QLayout* nested = item->layout()) {
            clearLayout(nested, keep);
        }
        delete item;
    }
}
