/*
 * Draws a square icon tile and passes taps to the handler given at construction. The setters only
 * store state and ask for a repaint, and paintEvent draws from that state in layers: shadow,
 * filled box, icon, dot, then focus ring.
 */
#include "app/modules/shared_attempt/view/attempt_fab_tile.h"

#include <QPainter>

#include "app/helpers/app_tokens.h"
#include "app/helpers/decoration_painter.h"
#include "app/helpers/haptics.h"
#include "app/widgets/kit_color.h"
#include "app/widgets/kit_icon.h"

AttemptFabTile::AttemptFabTile(QString icon, QString label, std::function<void()> onTap, QWidget* parent)
    : Tappable(parent), icon_(std::move(icon)), onTap_(std::move(onTap)) {
    setObjectName(QStringLiteral("AttemptFabTile"));
    setLabel(label);
    setCursor(Qt::PointingHandCursor);
    // The side is kSide + 4 = 56, which leaves 2 around the 52 box for the overhanging dot.
    setFixedSize(sizeHint());
}

void AttemptFabTile::setIcon(const QString& icon) {
    icon_ = icon;
    update();
}

void AttemptFabTile::setLabel(const QString& label) {
    setToolTip(label);
    setAccessibleName(label);
}

void AttemptFabTile::setHighlighted(bool on) {
    if (highlighted_ == on) return;
    highlighted_ = on;
    update();
}

void AttemptFabTile::setShowDot(bool on) {
    if (dot_ == on) return;
    dot_ = on;
    update();
}

void AttemptFabTile::tap() {
    Haptics::selection();
    if (onTap_) onTap_();
}

void AttemptFabTile::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor accent = AppTokens::accent(this);
    // The dot overhangs the top right corner by 2, so the tile sits 2 in from that side.
    const QRectF box(2, 2, kSide, kSide);
    DecorationPainter::paintShadows(p, box, 16, AppTokens::shadow1(this));
    p.setPen(QPen(highlighted_ ? accent : kit_color::at(accent, 0.24), 1));
    p.setBrush(highlighted_ ? kit_color::at(accent, 0.16) : AppTokens::accentSoft(this));
    // The half-unit inset keeps the 1-wide outline inside the box instead of straddling its edge.
    p.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), 16, 16);
    KitIcon::paint(p, box, icon_, accent, 24);
    if (dot_) {
        // The box ends at 54, so the dot spans 44 to 56 across and 0 to 12 down, just reaching the
        // widget's corner.
        const QRectF dot(box.right() - 12 + 2, box.top() - 2, 12, 12);
        p.setPen(QPen(AppTokens::surface(this), 2));
        p.setBrush(AppTokens::warning(this));
        // The 2-wide ring spreads 1 to each side of its path; shrinking by 1 keeps it from being
        // clipped at the widget's edge.
        p.drawEllipse(dot.adjusted(1, 1, -1, -1));
    }
    paintFocusRing(p, box, 16);
}
