/*
 * Paints the box in layers: shadow, then fill and outline in one rounded rectangle. Setters store
 * a value and request a repaint; only raising also changes the contents margins, which both the
 * child layout and the painted area follow.
 */
#include "app/widgets/rounded_box.h"

#include <QLinearGradient>
#include <QPainter>

#include "app/helpers/app_tokens.h"
#include "app/helpers/decoration_painter.h"

RoundedBox::RoundedBox(ColorRole fill, ColorRole outline, double radius, QWidget* parent)
    : QWidget(parent), fill_(std::move(fill)), outline_(std::move(outline)), radius_(radius) {}

void RoundedBox::setOutlineWidth(double width) {
    if (outlineWidth_ == width) return;
    outlineWidth_ = width;
    update();
}

void RoundedBox::setFillEnd(ColorRole end) {
    fillEnd_ = std::move(end);
    update();
}

void RoundedBox::setRaised(bool raised) {
    if (raised_ == raised) return;
    raised_ = raised;
    // Lowering the box resets the margins to zero, replacing any set from outside.
    setContentsMargins(raised ? QMargins(4, 2, 4, 8) : QMargins());
    update();
}

void RoundedBox::setTopCornersOnly(bool topOnly) {
    if (topOnly_ == topOnly) return;
    topOnly_ = topOnly;
    update();
}

void RoundedBox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF area = raised_ ? QRectF(contentsRect()) : QRectF(rect());
    if (raised_) DecorationPainter::paintShadows(p, area, radius_, AppTokens::shadow1(this));
    p.setPen(outline_ ? QPen(outline_(this), outlineWidth_) : QPen(Qt::NoPen));
    // A stroke is centred on its path, so half its width would fall outside the area; a 1-pixel
    // outline moves the path in by 0.5.
    const double inset = outline_ ? outlineWidth_ / 2 : 0;
    const QRectF box = area.adjusted(inset, inset, -inset, -inset);
    const QColor fill = fill_ ? fill_(this) : QColor(Qt::transparent);
    if (fillEnd_) {
        QLinearGradient wash(box.topLeft(), box.bottomRight());
        wash.setColorAt(0, fill);
        wash.setColorAt(1, fillEnd_(this));
        p.setBrush(wash);
    } else {
        p.setBrush(fill);
    }
    if (!topOnly_) return p.drawRoundedRect(box, radius_, radius_);
    // The bottom corners go below the box, so only the top ones show rounded; the clip keeps the
    // outline's lower run out of sight as well.
    p.setClipRect(area);
    // With radius 16 and outline 1 the bottom edge moves down 17, so the curves start below the
    // clip.
    p.drawRoundedRect(box.adjusted(0, 0, 0, radius_ + outlineWidth_), radius_, radius_);
}
