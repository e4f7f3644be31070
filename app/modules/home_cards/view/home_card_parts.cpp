#include "app/modules/home_cards/view/home_card_parts.h"

#include <QPainter>
#include <QPainterPath>

#include "app/widgets/kit_icon.h"

namespace home_card_parts {

CardDot::CardDot(QString icon, QString tooltip, int diameter, ColorRole disc, ColorRole iconColor, std::function<void()> onTap, QWidget* parent)
    : Tappable(parent), icon_(std::move(icon)), diameter_(diameter), disc_(std::move(disc)), iconColor_(std::move(iconColor)), onTap_(std::move(onTap)) {
    setToolTip(tooltip);
    setAccessibleName(tooltip);
    setFixedSize(diameter_, diameter_);
    setCursor(Qt::PointingHandCursor);
}

// A filled disc with the icon centred at a little over half its diameter.
void CardDot::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(Qt::NoPen);
    p.setBrush(disc_(this));
    p.drawEllipse(box);
    KitIcon::paint(p, box, icon_, iconColor_(this), diameter_ * 0.6);
    paintFocusRing(p, box, diameter_ / 2.0);
}

int dailyCardMaxWidth(const QWidget* context) {
    const QWidget* w = context ? context->window() : nullptr;
    // The home's own column width for the window (1100 from 760 wide): a daily card narrower
    // than the column around it would stand apart from the cards above and below it.
    return w && w->width() >= 760 ? 1100 : 720;
}

void paintPanel(QPainter& p, const QRectF& box, const QColor& fill, const QColor& border, double radius, double borderWidth) {
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(border.alpha() > 0 ? QPen(border, borderWidth) : QPen(Qt::NoPen));
    p.setBrush(fill);
    const double inset = border.alpha() > 0 ? borderWidth / 2 : 0;
    p.drawRoundedRect(box.adjusted(inset, inset, -inset, -inset), radius, radius);
}

}  // namespace home_card_parts
