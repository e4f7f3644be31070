#include "app/widgets/page_scroll.h"

#include <QScrollArea>
#include <QVBoxLayout>

PageScroll PageScroll::make(QWidget* parent, const QMargins& margins, int spacing) {
    PageScroll page;
    page.area = new QScrollArea(parent);
    page.area->setFrameShape(QFrame::NoFrame);
    page.area->setWidgetResizable(true);
    page.area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    page.area->viewport()->setAutoFillBackground(false);
    page.body = new QWidget;
    page.column = new QVBoxLayout(page.body);
    page.column->setContentsMargins(margins);
    page.column->setSpacing(spacing);
    page.area->setWidget(page.body);
    page.body->setAutoFillBackground(false);
    return page;
}
