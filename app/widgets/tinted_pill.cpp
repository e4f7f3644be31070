/*
 * Draws a short label, with an optional icon before it, on a rounded tinted background, and
 * reports a size cut to fit. sizeHint and paintEvent both build on labelStyle and iconRoom, so a
 * change to the spacing in one has to be matched in the other. A new text asks the layout for new
 * room, while a new tint only repaints.
 */
#include "app/widgets/tinted_pill.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

#include "app/helpers/app_tokens.h"
#include "app/widgets/kit_icon.h"

TintedPill::TintedPill(QString text, ColorRole tint, Style style, QWidget* parent)
    : QWidget(parent), text_(std::move(text)), tint_(std::move(tint)), style_(std::move(style)) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleName(text_);
}

void TintedPill::setText(const QString& text) {
    if (text == text_) return;
    text_ = text;
    setAccessibleName(text_);
    updateGeometry();
    update();
}

void TintedPill::setTint(ColorRole tint) {
    tint_ = std::move(tint);
    update();
}

TextStyle TintedPill::labelStyle() const {
    TextStyle s = AppTokens::base(this, style_.weight, style_.size);
    if (style_.monospace) {
        s.font.setFamilies({QStringLiteral("monospace")});
        s.font.setStyleHint(QFont::Monospace);
    }
    if (style_.tabularFigures) s = s.withTabularFigures();
    return s;
}

// The icon is drawn a size above the label, with a small gap before the label.
double TintedPill::iconRoom() const {
    if (style_.icon.isEmpty()) return 0;
    return QFontMetricsF(labelFont()).height() + 2;
}

QSize TintedPill::sizeHint() const {
    if (text_.isEmpty()) return QSize(0, 0);
    const QFontMetricsF fm(labelFont());
    const double width = 2 * style_.padding + iconRoom() + fm.horizontalAdvance(text_);
    // With padding 8, no icon and a label 30.2 wide, the width is 46.2, rounded up to 47, plus 1
    // gives 48. The spare pixel keeps fractional text widths from being clipped.
    const double height = std::max<double>(style_.minHeight, fm.height() + 4);
    return QSize(int(std::ceil(width)) + 1, int(std::ceil(height)));
}

// Sketch: ( [icon] LABEL ) — the pill at the tint's fill opacity, its outline when asked for.
void TintedPill::paintEvent(QPaintEvent*) {
    if (text_.isEmpty()) return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor tint = tint_(this);
    // Half a pixel in on each side, so the 1 px outline, centred on its path, stays inside the
    // widget.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(style_.borderOpacity > 0 ? QPen(kit_color::at(tint, style_.borderOpacity), 1) : QPen(Qt::NoPen));
    p.setBrush(style_.fill ? style_.fill(this) : kit_color::at(tint, style_.fillOpacity));
    // A 20 px high pill has a 19 px box here, so full rounding gives 9.5.
    const double radius = style_.radius < 0 ? box.height() / 2 : style_.radius;
    p.drawRoundedRect(box, radius, radius);
    double left = style_.padding;
    if (!style_.icon.isEmpty()) {
        const double side = iconRoom() - 2;
        KitIcon::paint(p, QRectF(left, 0, side, height()), style_.icon, tint, side);
        left += iconRoom();
    }
    p.setFont(labelFont());
    p.setPen(tint);
    p.drawText(QRectF(left, 0, width() - left - style_.padding + 1, height()), Qt::AlignVCenter | Qt::AlignLeft, text_);
}
