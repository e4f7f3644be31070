/*
 * Paints a round icon button 44 pixels wide and passes a tap on to a callback. The setters only
 * store state and ask for a repaint; paintEvent() turns that state into colours.
 */
#include "app/modules/solutions/view/fab_tile.h"

#include <QPainter>

#include "app/helpers/app_tokens.h"
#include "app/widgets/kit_icon.h"

FabTile::FabTile(QString icon, QString label, std::function<void()> onTap, QWidget* parent)
    : Tappable(parent), icon_(std::move(icon)), onTap_(std::move(onTap)) {
    setFixedSize(44, 44);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setLabel(label);
}

void FabTile::setLabel(const QString& label) {
    setToolTip(label);
    setAccessibleName(label);
}

void FabTile::setHighlighted(bool on) {
    highlighted_ = on;
    update();
}

void FabTile::setDot(bool on) {
    dot_ = on;
    update();
}

void FabTile::tap() {
    // A tile made with an empty callback ignores taps.
    if (onTap_) onTap_();
}

void FabTile::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(2, 2, -2, -2);
    p.setPen(QPen(highlighted_ ? AppTokens::accent(this) : AppTokens::border(this), 1));
    // Highlight wins over hover, so a highlighted tile looks the same under the pointer.
    p.setBrush(highlighted_ ? AppTokens::accent(this) : hovered() ? AppTokens::surface2(this) : AppTokens::surface(this));
    p.drawEllipse(box);
    KitIcon::paint(p, box, icon_, highlighted_ ? QColor(Qt::white) : AppTokens::ink(this), 20);
    if (dot_) {
        p.setPen(QPen(AppTokens::surface(this), 1.5));
        p.setBrush(AppTokens::warning(this));
        // The box runs from 2 to 42, which centres the dot at (35, 9), over the upper right of the
        // circle.
        p.drawEllipse(QPointF(box.right() - 7, box.top() + 7), 4.5, 4.5);
    }
    paintFocusRing(p, box, box.height() / 2);
}
