#include "app/widgets/hover_tap_area.h"

#include <QPainter>

#include "app/helpers/app_tokens.h"
#include "app/widgets/kit_color.h"

HoverTapArea::HoverTapArea(std::function<void()> onTap, double radius, double hoverOpacity, QWidget* parent)
    : Tappable(parent), onTap_(std::move(onTap)), radius_(radius), hoverOpacity_(hoverOpacity) {
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
}

void HoverTapArea::tap() {
    if (onTap_) onTap_();
}

void HoverTapArea::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    if (hovered()) {
        p.setPen(Qt::NoPen);
        p.setBrush(kit_color::at(AppTokens::accent(this), hoverOpacity_));
        p.drawRoundedRect(box, radius_, radius_);
    }
    paintFocusRing(p, box, radius_);
}
