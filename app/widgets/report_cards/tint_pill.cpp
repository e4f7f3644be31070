/*
 * Measures and paints a pill label of fixed size with an optional icon before the text. The size
 * hint and the painting use the same font, icon size and gap of 4, so a change to one of them has
 * to be made in both.
 */
#include "app/widgets/report_cards/tint_pill.h"

#include <QFontMetricsF>
#include <QPainter>

#include "app/helpers/app_tokens.h"
#include "app/widgets/kit_color.h"
#include "app/widgets/kit_icon.h"

TintPill::TintPill(QString text, QColor color, Style style, QWidget* parent)
    : QWidget(parent), text_(std::move(text)), color_(color), style_(style) {
    setAccessibleName(text_);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

double TintPill::iconSize() const {
    if (style_.iconSize > 0) return style_.iconSize;
    // Without an explicit size the icon follows the text: a font size of 10.5 gives 12.5.
    return (style_.textStyle ? style_.textStyle(this).size() : style_.fontSize) + 2;
}

QFont TintPill::textFont() const {
    return style_.textStyle ? style_.textStyle(this).font : AppTokens::base(this, style_.weight, style_.fontSize).font;
}

QSize TintPill::sizeHint() const {
    const QFontMetricsF fm(textFont());
    const double icon = style_.icon.isEmpty() ? 0 : iconSize() + 4;
    // Fractions are rounded up before the padding is added, so the text is not cut: a text 41.3
    // wide with a 12.5 icon and the gap needs 57.8, which gives 58 + 20 = 78.
    return QSize(int(std::ceil(fm.horizontalAdvance(text_) + icon)) + 2 * 10, int(std::ceil(fm.height())) + 2 * 4);
}

// ( TEXT ) — the colour at a low opacity as fill, a thin border of it, the text in it.
void TintPill::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const double radius = box.height() / 2;
    p.setPen(QPen(kit_color::at(color_, style_.borderOpacity), 1));
    p.setBrush(kit_color::at(color_, style_.fillOpacity));
    p.drawRoundedRect(box, radius, radius);
    QRectF content = box;
    if (!style_.icon.isEmpty()) {
        const double textWidth = QFontMetricsF(textFont()).horizontalAdvance(text_);
        // Icon, gap and text are centred as one group: 57.8 wide in a pill of 78, it starts at 39
        // - 28.9 = 10.1.
        const double left = box.center().x() - (iconSize() + 4 + textWidth) / 2;
        KitIcon::paint(p, QRectF(left, box.top(), iconSize(), box.height()), style_.icon, ink(), iconSize());
        content.setLeft(left + iconSize() + 4);
        // Has to follow `setLeft`, which keeps the right edge and so changes the width.
        content.setWidth(textWidth + 1);
    }
    p.setFont(textFont());
    p.setPen(ink());
    p.drawText(content, Qt::AlignCenter, text_);
}
