/*
 * Measures and paints a short label, with or without an icon in front. The size hint and the
 * painting take font, icon size and gap from the same helpers, so the fixed-size widget fits what
 * is drawn. The style's colour roles are called during painting, while text and metrics stay as
 * given at construction.
 */
#include "app/widgets/insight_cards/insight_chip.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

#include "app/helpers/app_tokens.h"
#include "app/widgets/kit_icon.h"

namespace {
namespace insight_chip_detail {
constexpr double kIconGap = 3;  // between the icon and the text
}  // namespace insight_chip_detail
}  // namespace

InsightChip::InsightChip(QString text, Style style, QWidget* parent) : QWidget(parent), text_(std::move(text)), style_(std::move(style)) {
    // Uses the member, since the parameter was moved from in the initialiser list.
    setAccessibleName(text_);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setProperty("chipText", text_);
}

QFont InsightChip::chipFont() const {
    return AppTokens::base(this, style_.weight, style_.fontSize, std::nullopt, 1.1, style_.letterSpacing).font;
}

// The icon stands a little taller than the text's capitals, as the badges' glyphs do.
double InsightChip::iconSize() const { return style_.icon.isEmpty() ? 0 : style_.fontSize + 2; }

QSize InsightChip::sizeHint() const {
    const QFontMetricsF fm(chipFont());
    const double lead = style_.icon.isEmpty() ? 0 : iconSize() + insight_chip_detail::kIconGap;
    const double height = std::max(fm.height(), iconSize());
    // With the default style, a text 30.4 wide needs 31 + 12 + 2 = 45; an icon of 12 and its gap
    // of 3 make that 46 + 12 + 2 = 60.
    return QSize(int(std::ceil(lead + fm.horizontalAdvance(text_))) + 2 * style_.padX + 2, int(std::ceil(height)) + 2 * style_.padY);
}

// [ (icon) TEXT ] — the fill, the optional 1-unit outline, the icon and text centred together.
void InsightChip::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    // Capped at half the height, a large radius gives a pill.
    const double radius = std::min(style_.radius, box.height() / 2);
    p.setPen(style_.outline ? QPen(style_.outline(this), 1) : Qt::NoPen);
    p.setBrush(style_.fill(this));
    p.drawRoundedRect(box, radius, radius);
    const QFont font = chipFont();
    const QColor ink = style_.text(this);
    if (style_.icon.isEmpty()) {
        p.setFont(font);
        p.setPen(ink);
        p.drawText(box, Qt::AlignCenter, text_);
        return;
    }
    const double side = iconSize();
    const double textWidth = QFontMetricsF(font).horizontalAdvance(text_);
    // Icon, gap and text are centred as one block: around a centre of 30, 12 + 3 + 30 = 45 starts
    // at 7.5 and the text at 22.5.
    const double left = box.center().x() - (side + insight_chip_detail::kIconGap + textWidth) / 2;
    KitIcon::paint(p, QRectF(left, box.center().y() - side / 2, side, side), style_.icon, ink, side);
    p.setFont(font);
    p.setPen(ink);
    // The extra unit of width is slack against clipping at a fractional text width.
    p.drawText(QRectF(left + side + insight_chip_detail::kIconGap, box.top(), textWidth + 1, box.height()),
               Qt::AlignLeft | Qt::AlignVCenter, text_);
}
