/*
 * Paints a fixed 40 × 40 icon button from the look last given to setLook(), which the constructor
 * uses too. A new look schedules a repaint, and painting adds the hover wash and the focus ring.
 */
#include "app/modules/notes_reader/view/reader_tool_button.h"

#include <QPainter>

#include "app/helpers/app_tokens.h"
#include "app/widgets/kit_icon.h"

ReaderToolButton::ReaderToolButton(QString icon, ColorRole color, QString tooltip, QWidget* parent) : Tappable(parent) {
    setFixedSize(40, 40);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setLook(icon, std::move(color), tooltip);
}

void ReaderToolButton::setLook(const QString& icon, ColorRole color, const QString& tooltip) {
    icon_ = icon;
    color_ = std::move(color);
    setToolTip(tooltip);
    setAccessibleName(tooltip);
    update();
}

void ReaderToolButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The colour role is resolved at each paint, not stored as a colour; a disabled button shows
    // the muted colour instead.
    QColor c = color_(this);
    if (!isEnabled()) c = AppTokens::muted(this);
    if (hovered() && isEnabled()) {
        p.setPen(Qt::NoPen);
        // The wash is the icon's own colour at 12 % opacity, in a 36-pixel circle.
        QColor wash = c;
        wash.setAlphaF(0.12);
        p.setBrush(wash);
        p.drawEllipse(QRectF(rect()).adjusted(2, 2, -2, -2));
    }
    KitIcon::paint(p, rect(), icon_, c, 22);
    paintFocusRing(p, QRectF(rect()).adjusted(3, 3, -3, -3), 17);
}
