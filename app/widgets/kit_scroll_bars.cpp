#include "app/widgets/kit_scroll_bars.h"

#include <QAbstractScrollArea>
#include <QScrollBar>
#include <QStyle>

void KitScrollBars::keepVisible(QAbstractScrollArea* area) {
    if (!area) return;
    area->setProperty(kProperty, QStringLiteral("visible"));
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The style sheet's width rule is read at polish: an area already polished reads it again.
    for (QScrollBar* bar : {area->verticalScrollBar(), area->horizontalScrollBar()}) {
        bar->style()->unpolish(bar);
        bar->style()->polish(bar);
        bar->updateGeometry();
    }
}

bool KitScrollBars::keepsVisible(const QAbstractScrollArea* area) {
    return area && area->property(kProperty).toString() == QLatin1String("visible");
}
