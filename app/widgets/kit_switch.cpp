#include "app/widgets/kit_switch.h"

#include <QPainter>
#include <QPainterPath>

#include "app/helpers/app_tokens.h"
#include "app/widgets/tappable.h"

KitSwitch::KitSwitch(QWidget* parent) : QAbstractButton(parent) {
    setCheckable(true);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setFixedSize(sizeHint());
}

namespace {

// The margin round the track, room for the kit's ring: its accent line on the edge and, between
// it and the track, its line of the surface colour, so the ring never merges with a track
// filled with the accent.
constexpr double kRingMargin = 4;

}  // namespace

// Sketch: ( ●   ) off, (   ● ) on — a 40 × 22 pill track in a margin of 4 px, the thumb 3 px
// inside it; the kit's ring in the margin when the keys reach it.
void KitSwitch::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF track = QRectF(rect()).adjusted(kRingMargin, kRingMargin, -kRingMargin, -kRingMargin);
    const double radius = track.height() / 2;
    // Round the track, not inside it: there the thumb leaves the ring no room.
    if (Tappable::focusRingShown(this)) {
        QPainterPath ring;
        ring.addRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), radius + kRingMargin - 1, radius + kRingMargin - 1);
        Tappable::strokeFocusRing(p, ring, this);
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
