#include "app/widgets/rounded_box.h"

#include <QPainter>

RoundedBox::RoundedBox(ColorRole fill, ColorRole outline, double radius, QWidget* parent)
    : QWidget(parent), fill_(std::move(fill)), outline_(std::move(outline)), radius_(radius) {}

void RoundedBox::setOutlineWidth(double width) {
    outlineWidth_ = width;
    update();
}

void RoundedBox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(outline_ ? QPen(outline_(this), outlineWidth_) : QPen(Qt::NoPen));
    p.setBrush(fill_ ? fill_(this) : QColor(Qt::transparent));
    const double inset = outline_ ? outlineWidth_ / 2 : 0;
    p.drawRoundedRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset), radius_, radius_);
}
