#include "app/widgets/kit_switch.h"

#include <QPainter>

#include "app/helpers/app_tokens.h"
#include "app/widgets/tappable.h"

KitSwitch::KitSwitch(QWidget* parent) : QAbstractButton(parent) {
    setCheckable(true);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setFixedSize(sizeHint());
}

void KitSwitch::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF track = QRectF(rect()).adjusted(2, 2, -2, -2);
    const double radius = track.height() / 2;
    if (Tappable::focusRingShown(this)) {
        p.setPen(QPen(AppTokens::accent(this), 2));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius + 2, radius + 2);
    }
    p.setPen(isChecked() ? Qt::NoPen : QPen(AppTokens::borderStrong(this), 1));
    p.setBrush(isChecked() ? AppTokens::accent(this) : AppTokens::surface3(this));
    p.drawRoundedRect(track, radius, radius);
    const double side = track.height() - 6;
    const double x = isChecked() ? track.right() - 3 - side : track.left() + 3;
    p.setPen(Qt::NoPen);
    p.setBrush(isChecked() ? AppTokens::surface(this) : AppTokens::muted(this));
    p.drawEllipse(QRectF(x, track.top() + 3, side, side));
}
