/*
 * Lays out and paints one row of a tool sheet by hand, and closes the sheet with the row's key
 * when it is tapped. The geometry is derived in one chain: tapArea() insets the widget, the tile
 * and chevron are placed inside it, and the text column takes what is left between them. Painting
 * uses the same rectangles that the public getters return, so a changed constant moves the drawing
 * and the reported positions together. Whether the entry has an action decides the colours, the
 * presence of the chevron and so the width left for text.
 */
#include "app/modules/solutions/view/overflow_item.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>

#include "app/helpers/app_tokens.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_icon.h"

namespace {
namespace overflow_item_detail {

// Outer margin (sides, top and bottom), the tappable area's padding and corner, the tile, the gap
// after it and the trailing chevron circle.
constexpr double kMarginX = 6, kMarginY = 2, kPad = 10, kAreaRadius = 14;
constexpr double kTile = 44, kTileRadius = 12, kGap = 14, kChevron = 28, kLabelGap = 2;

// Scales the alpha the colour already has instead of replacing it: a token at alpha 0.5 passed
// with 0.4 comes out at 0.2.
QColor withAlpha(QColor c, double alpha) {
    c.setAlphaF(c.alphaF() * alpha);
    return c;
}

// Both labelRect() and paintTexts() take their font from here, so the measured height fits the
// drawn text; `muted` changes only the colour.
TextStyle labelStyle(const QObject* c, bool muted) {
    return AppTokens::base(c, 800, 15, muted ? AppTokens::muted(c) : AppTokens::ink(c), 1.3, -0.1);
}

TextStyle subtitleStyle(const QObject* c) { return AppTokens::base(c, 500, 12, AppTokens::muted(c), 1.25); }

}  // namespace overflow_item_detail
}  // namespace

using namespace overflow_item_detail;

OverflowItem::OverflowItem(Entry entry, QWidget* sheet) : Tappable(sheet), entry_(std::move(entry)), sheet_(sheet) {
    setObjectName(QStringLiteral("ToolRow"));
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(entry_.label);
    // The muted look says nothing to a screen reader, so the missing action is put into words
    // here.
    setAccessibleDescription(entry_.hasAction ? entry_.subtitle : entry_.subtitle + QStringLiteral(" (unavailable)"));
    setFixedHeight(sizeHint().height());
}

// The height is 2 * (2 + 10) + 44 = 68, which the constructor fixes; the width of 320 is only a
// hint.
QSize OverflowItem::sizeHint() const { return QSize(320, int(2 * (kMarginY + kPad) + kTile)); }

// For a row of 320 by 68 this spans x 6 to 314 and y 2 to 66. The hover fill and the focus ring
// follow it too.
QRectF OverflowItem::tapArea() const { return QRectF(rect()).adjusted(kMarginX, kMarginY, -kMarginX, -kMarginY); }

QRectF OverflowItem::tileRect() const {
    const QRectF area = tapArea();
    // In that 320 by 68 row the tile starts at x 16 and y 34 - 22 = 12.
    return QRectF(area.left() + kPad, area.center().y() - kTile / 2, kTile, kTile);
}

QRectF OverflowItem::chevronRect() const {
    // Without a chevron the rectangle is null and its left edge is 0, so textRight() checks
    // hasChevron() before using it.
    if (!hasChevron()) return {};
    const QRectF area = tapArea();
    return QRectF(area.right() - kPad - kChevron, area.center().y() - kChevron / 2, kChevron, kChevron);
}

double OverflowItem::textLeft() const { return tileRect().right() + kGap; }

// In a row 320 wide the text ends at 276 - 10 = 266 with a chevron and at 304 without one.
double OverflowItem::textRight() const { return hasChevron() ? chevronRect().left() - kPad : tapArea().right() - kPad; }

// The label and the subtitle as one block centred against the tile; the label alone when the
// subtitle is empty.
QRectF OverflowItem::labelRect() const {
    const double labelHeight = QFontMetricsF(labelStyle(this, muted()).font).height();
    const double subtitleHeight = entry_.subtitle.isEmpty() ? 0 : kLabelGap + QFontMetricsF(subtitleStyle(this).font).height();
    // With line heights of 20 and 15 the block is 20 + 2 + 15 = 37 high and starts 18.5 above the
    // tile's centre.
    const double top = tileRect().center().y() - (labelHeight + subtitleHeight) / 2;
    // A very narrow row can put the right limit left of the text's start; the clamp keeps the
    // width from going negative.
    return QRectF(textLeft(), top, std::max(0.0, textRight() - textLeft()), labelHeight);
}

void OverflowItem::tap() { kit_host::close(sheet_, entry_.key); }

void OverflowItem::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The hover fill goes first so that the tile, texts and chevron lie on top of it; the focus
    // ring is drawn last.
    if (hovered()) {
        p.setPen(Qt::NoPen);
        p.setBrush(AppTokens::surface2(this));
        p.drawRoundedRect(tapArea(), kAreaRadius, kAreaRadius);
    }
    paintTile(p);
    paintTexts(p);
    if (hasChevron()) paintChevron(p);
    paintFocusRing(p, tapArea(), kAreaRadius);
}

// With an action: an accent gradient from the top left (18 %) to the bottom right (8 %) inside
// an accent hairline at 20 %; without one: the second surface inside the border at 40 %.
void OverflowItem::paintTile(QPainter& p) const {
    // The pen is 1 wide and centred on the path, so half a pixel of inset keeps the whole outline
    // inside tileRect().
    const QRectF tile = tileRect().adjusted(0.5, 0.5, -0.5, -0.5);
    const QColor accent = AppTokens::accent(this);
    if (muted()) {
        p.setPen(QPen(withAlpha(AppTokens::border(this), 0.4), 1));
        p.setBrush(AppTokens::surface2(this));
    } else {
        QLinearGradient fill(tile.topLeft(), tile.bottomRight());
        fill.setColorAt(0, withAlpha(accent, 0.18));
        fill.setColorAt(1, withAlpha(accent, 0.08));
        p.setPen(QPen(withAlpha(accent, 0.2), 1));
        p.setBrush(fill);
    }
    p.drawRoundedRect(tile, kTileRadius, kTileRadius);
    KitIcon::paint(p, tileRect(), entry_.icon, muted() ? AppTokens::muted(this) : accent, 22);
}

void OverflowItem::paintTexts(QPainter& p) const {
    const QRectF label = labelRect();
    const TextStyle title = labelStyle(this, muted());
    p.setFont(title.font);
    p.setPen(title.color);
    p.drawText(label, Qt::AlignLeft | Qt::AlignVCenter, QFontMetricsF(title.font).elidedText(entry_.label, Qt::ElideRight, label.width()));
    if (entry_.subtitle.isEmpty()) return;
    const TextStyle line = subtitleStyle(this);
    // Starts kLabelGap under the label, the same gap labelRect() counted when it centred the
    // block, so the two must change together.
    const QRectF below(label.left(), label.bottom() + kLabelGap, label.width(), QFontMetricsF(line.font).height());
    p.setFont(line.font);
    p.setPen(line.color);
    p.drawText(below, Qt::AlignLeft | Qt::AlignVCenter, QFontMetricsF(line.font).elidedText(entry_.subtitle, Qt::ElideRight, below.width()));
}

// A 28 px circle in the second surface at 60 % holding a small muted forward chevron.
void OverflowItem::paintChevron(QPainter& p) const {
    const QRectF circle = chevronRect();
    p.setPen(Qt::NoPen);
    p.setBrush(withAlpha(AppTokens::surface2(this), 0.6));
    p.drawEllipse(circle);
    KitIcon::paint(p, circle, QStringLiteral("arrow_forward_ios"), AppTokens::muted(this), 12);
}
