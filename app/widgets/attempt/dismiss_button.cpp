/*
 * Paints a round close button, with a disc behind the glyph while it is hovered or pressed, and
 * leaves the click to its owner.
 */
#include "app/widgets/attempt/dismiss_button.h"

#include <QPainter>

#include "app/helpers/app_tokens.h"
#include "app/widgets/kit_icon.h"

DismissButton::DismissButton(const QString& tooltip, QWidget* parent) : Tappable(parent) {
    setToolTip(tooltip);
    setAccessibleName(tooltip);
    setFixedSize(32, 32);
    setCursor(Qt::PointingHandCursor);
}

void DismissButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (hovered() || isDown()) {
        p.setPen(Qt::NoPen);
        p.setBrush(AppTokens::surface2(this));
        p.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
    }
    KitIcon::paint(p, QRectF(rect()), QStringLiteral("close"), AppTokens::muted(this), 20);
    // Half the width as corner radius, 16 of 32, makes the focus ring a circle.
    paintFocusRing(p, QRectF(rect()), width() / 2.0);
}
