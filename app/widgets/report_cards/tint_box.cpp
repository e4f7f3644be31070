#include "app/widgets/report_cards/tint_box.h"

#include <QPainter>

TintBox::TintBox(ColorRole color, double fillOpacity, double borderOpacity, double radius, QWidget* parent)
    : QWidget(parent), color_(std::move(color)), fill_(fillOpacity), border_(borderOpacity), radius_(radius) {}

void TintBox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor c = color_(this);
    p.setPen(border_ > 0 ? QPen(kit_color::at(c, border_), 1) : QPen(Qt::NoPen));
    p.setBrush(kit_color::at(c, fill_));
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius_, radius_);
}
