#include "app/widgets/attempt/dismiss_button.h"

#include <QPainter>

#include "app/helpers/app_tokens.h"
#include "app/widgets/keyboard_focus.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/tappable.h"

DismissButton::DismissButton(const QString& tooltip, QWidget* parent) : QAbstractButton(parent) {
    setToolTip(tooltip);
    setAccessibleName(tooltip);
    setFixedSize(32, 32);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    KeyboardFocus::pressOnEnter(this);
}

void DismissButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (underMouse() || isDown()) {
        p.setPen(Qt::NoPen);
        p.setBrush(AppTokens::surface2(this));
        p.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
    }
    KitIcon::paint(p, QRectF(rect()), QStringLiteral("close"), AppTokens::muted(this), 20);
    if (Tappable::focusRingShown(this)) {
        p.setPen(QPen(AppTokens::accent(this), 2));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
    }
}
