/*
 * Paints a labelled box whose colours are looked up afresh at each paint through the role
 * functions in its properties, so a changed theme shows at the next repaint. The three colour
 * methods supply the fallbacks and paintEvent combines their results. The presence of the tap
 * callback decides the cursor, the shading and whether a tap does anything.
 */
#include "app/widgets/custom_preview_box.h"

#include <QPainter>
#include <QPainterPath>

#include "app/helpers/app_tokens.h"

namespace {
namespace custom_preview_box_detail {
constexpr double kRadius = 12;
}  // namespace custom_preview_box_detail
}  // namespace
using namespace custom_preview_box_detail;

CustomPreviewBox::CustomPreviewBox(Props props, QWidget* parent) : Tappable(parent), props_(std::move(props)) {
    setText(props_.label);
    setAccessibleName(props_.label);
    setFixedHeight(kHeight);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    if (props_.onTap) setCursor(Qt::PointingHandCursor);
}

QColor CustomPreviewBox::outlineColor() const {
    if (!props_.borderColor) return AppTokens::border(this);
    const QColor given = props_.borderColor(this);
    // The comparison includes alpha: opaque 0xFF9E9E9E is swapped for the theme border, while the
    // same grey at alpha 0x80 is kept as given.
    return given.rgba() == kPlainGrey ? AppTokens::border(this) : given;
}

QColor CustomPreviewBox::labelColor() const { return props_.textColor ? props_.textColor(this) : AppTokens::ink(this); }

QColor CustomPreviewBox::fillColor() const { return props_.backgroundColor ? props_.backgroundColor(this) : AppTokens::surface(this); }

QSize CustomPreviewBox::sizeHint() const {
    // Painting uses 18 px of the width for insets, so the 48 added here leave 30 px spare. That
    // covers the bold weight, which is set only when painting and not in this measurement.
    const QFontMetrics fm(AppTokens::bodyLg(this).font);
    return {fm.horizontalAdvance(props_.label) + 48, kHeight};
}

void CustomPreviewBox::tap() {
    if (props_.onTap) props_.onTap();
}

// Sketch: ( Previous ) — a rounded 48 px box, label centred; shaded while hovered or pressed.
void CustomPreviewBox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    QPainterPath shape;
    shape.addRoundedRect(box, kRadius, kRadius);
    p.fillPath(shape, fillColor());
    p.strokePath(shape, QPen(outlineColor(), 1));
    const QColor fg = labelColor();
    // The veil is tinted with the label colour, so it contrasts with the fill wherever the label
    // does.
    if (tappable() && (hovered() || isDown())) p.fillPath(shape, kit_color::at(fg, isDown() ? 0.16 : 0.08));
    TextStyle s = AppTokens::bodyLg(this);
    s.font.setWeight(QFont::Bold);
    p.setFont(s.font);
    p.setPen(fg);
    // The 16 px taken off the elision width match the 8 px inset on both sides of the text
    // rectangle; change them together.
    p.drawText(box.adjusted(8, 0, -8, 0), Qt::AlignCenter, QFontMetricsF(s.font).elidedText(props_.label, Qt::ElideRight, box.width() - 16));
    paintFocusRing(p, box, kRadius);
}
