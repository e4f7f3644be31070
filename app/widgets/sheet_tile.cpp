/*
 * Draws one tappable row by hand: the hover fill, icon, two texts and focus ring are painted in
 * that order, with no child widgets. The danger flag affects the picture only through tone(), and
 * a tap runs the callback given to the constructor.
 */
#include "app/widgets/sheet_tile.h"

#include <QPainter>

#include "app/helpers/app_tokens.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/sheet_parts.h"

SheetTile::SheetTile(QString icon, QString title, QString line, bool danger, std::function<void()> onTap, QWidget* parent)
    : Tappable(parent), icon_(std::move(icon)), title_(std::move(title)), line_(std::move(line)), danger_(danger), onTap_(std::move(onTap)) {
    // The texts are painted rather than held in labels, so these properties are what a screen
    // reader gets.
    setAccessibleName(title_);
    setAccessibleDescription(line_);
    setCursor(Qt::PointingHandCursor);
    setMinimumHeight(60);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QColor SheetTile::tone() const { return danger_ ? AppTokens::danger(this) : AppTokens::ink(this); }

// Calling an empty std::function throws, so a tile built without a callback ignores the tap.
void SheetTile::tap() {
    if (onTap_) onTap_();
}

//   [icon]  Title (bold)
//           the line under it, muted
void SheetTile::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (hovered()) {
        p.setPen(Qt::NoPen);
        p.setBrush(AppTokens::surface2(this));
        p.drawRoundedRect(QRectF(rect()).adjusted(4, 2, -4, -2), 10, 10);
    }
    const QColor colour = tone();
    KitIcon::paint(p, QRectF(16, 0, 24, height()), icon_, colour, 22);
    const TextStyle t = sheet_parts::weighted(AppTokens::body(this).withColor(colour), 700);
    p.setFont(t.font);
    p.setPen(t.color);
    // The texts share the height around its middle: at 60, the title sits at the bottom of y 8 to
    // 30 and the caption starts at the top of 32 to 54. The 68 is the left 52 plus 16 kept free on
    // the right.
    p.drawText(QRectF(52, 8, width() - 68, height() / 2.0 - 8), Qt::AlignLeft | Qt::AlignBottom, title_);
    const TextStyle m = AppTokens::caption(this).withColor(AppTokens::muted(this));
    p.setFont(m.font);
    p.setPen(m.color);
    p.drawText(QRectF(52, height() / 2.0 + 2, width() - 68, height() / 2.0 - 8), Qt::AlignLeft | Qt::AlignTop,
               QFontMetricsF(m.font).elidedText(line_, Qt::ElideRight, width() - 68));
    if (focusRingShown(this)) paintFocusRing(p, QRectF(rect()).adjusted(4, 2, -4, -2), 10);
}
