#include "app/widgets/page_scroll.h"

#include <QScrollArea>
#include <QVBoxLayout>

#include "app/widgets/kit_scroll_bars.h"
#include "app/widgets/page_scroll_keys.h"

PageScroll PageScroll::make(QWidget* parent, const QMargins& margins, int spacing) {
    PageScroll page;
    page.area = new QScrollArea(parent);
    page.area->setFrameShape(QFrame::NoFrame);
    page.area->setWidgetResizable(true);
    page.area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A page longer than its window shows its bar, so the student sees there is more below.
    KitScrollBars::showWhenNeeded(page.area);
    page.area->viewport()->setAutoFillBackground(false);
    // Page Down, Page Up, Home and End scroll it wherever the focus is on the page.
    PageScrollKeys::serve(page.area);
    page.body = new QWidget;
    page.column = new QVBoxLayout(page.body);
    page.column->setContentsMargins(margins);
    page.column->setSpacing(spacing);
    page.area->setWidget(page.body);
    page.body->setAutoFillBackground(false);
    return page;
}
