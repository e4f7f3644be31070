/*
 * Paints a single colour at separate opacities as the outline and the fill of a rounded box, the
 * fill being flat or a diagonal gradient.
 */
#include "app/widgets/report_cards/tint_box.h"

#include <QLinearGradient>
#include <QPainter>

TintBox::TintBox(ColorRole color, double fillOpacity, double borderOpacity, double radius, QWidget* parent)
    : QWidget(parent), color_(std::move(color)), fill_(fillOpacity), border_(borderOpacity), radius_(radius) {}

void TintBox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor c = color_(this);
    // The pen has to be switched off explicitly, since a new QPainter starts with a black one.
    p.setPen(border_ > 0 ? QPen(kit_color::at(c, border_), 1) : QPen(Qt::NoPen));
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    // 0 is a real end opacity, a fade to nothing, so only a negative value can stand for a flat
    // fill.
    if (fadeTo_ >= 0) {
        QLinearGradient fade(box.topLeft(), box.bottomRight());
        fade.setColorAt(0, kit_color::at(c, fill_));
        fade.setColorAt(1, kit_color::at(c, fadeTo_));
        p.setBrush(fade);
    } else {
        p.setBrush(kit_color::at(c, fill_));
    }
    p.drawRoundedRect(box, radius_, radius_);
}

void TintBox::setFade(double endOpacity) {
    fadeTo_ = endOpacity;
    update();
}
