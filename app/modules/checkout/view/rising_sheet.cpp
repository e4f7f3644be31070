#include "app/modules/checkout/view/rising_sheet.h"

#include <QPainter>
#include <QPainterPath>

RisingSheet::RisingSheet(ColorRole fill, double radius, QWidget* parent) : QWidget(parent), fill_(std::move(fill)), radius_(radius) {}

void RisingSheet::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // A box taller than the widget by one radius, so only its top corners show rounded.
    QPainterPath path;
    path.addRoundedRect(QRectF(0, 0, width(), height() + radius_), radius_, radius_);
    p.fillPath(path, fill_(this));
}
