/*
 * Turns one flag, selected_, into the chip's whole look: the colour and font getters derive their
 * answer from it at every call, and sizeHint and paintEvent both go through them, so no look is
 * stored that could fall out of step. A press only runs the owner's callback; the chip does not
 * select itself, and the owner has to call setSelected on the chips concerned.
 */
#include "app/modules/video_player/view/legacy_quality_chip.h"

#include <QPainter>

#include "app/helpers/app_tokens.h"
#include "app/helpers/theme_manager.h"
#include "app/widgets/kit_color.h"

LegacyQualityChip::LegacyQualityChip(QString label, std::function<void()> onTap, QWidget* parent)
    : Tappable(parent), label_(std::move(label)), onTap_(std::move(onTap)) {
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleName(label_);
}

void LegacyQualityChip::setSelected(bool selected) {
    if (selected == selected_) return;
    selected_ = selected;
    // The state is spoken as part of the name: "720p" becomes "720p, selected", and deselecting
    // puts the plain label back.
    setAccessibleName(selected_ ? label_ + QStringLiteral(", selected") : label_);
    updateGeometry();  // the two label styles differ in size
    update();
}

void LegacyQualityChip::tap() {
    if (onTap_) onTap_();
}

QColor LegacyQualityChip::fillColour() const { return selected_ ? ThemeManager::blueFinal() : QColor(Qt::transparent); }

QColor LegacyQualityChip::outlineColour() const {
    return selected_ ? QColor() : kit_color::at(AppTokens::ink(this), kOutlineOpacity);
}

// On the pale blue of the dark theme a white label would vanish: ThemeManager's white is
// #12141A there.
QColor LegacyQualityChip::labelColour() const { return selected_ ? ThemeManager::white() : AppTokens::ink(this); }

QFont LegacyQualityChip::labelFont() const { return (selected_ ? AppTokens::bodyLg(this) : AppTokens::titleSm(this)).font; }

// Measured with the font of the present state: a label 40 wide and 20 high gives 40 + 2 * 15 = 70
// by 20 + 2 * 5 = 30. The Fixed size policy holds the chip to this in a layout.
QSize LegacyQualityChip::sizeHint() const {
    const QFontMetrics fm(labelFont());
    return {fm.horizontalAdvance(label_) + 2 * kInsetAcross, fm.height() + 2 * kInsetDown};
}

void LegacyQualityChip::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Half a pixel in on each side, so that the 1 px outline falls on whole pixels and is not
    // clipped at the widget's edge.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const QColor fill = fillColour();
    p.setBrush(fill);
    // A selected chip's outline is a default, invalid QColor. A pen made from it would still draw,
    // hence the explicit NoPen.
    if (const QColor outline = outlineColour(); outline.isValid()) p.setPen(QPen(outline, 1));
    else p.setPen(Qt::NoPen);
    p.drawRoundedRect(box, kRadius, kRadius);
    // The hover wash goes over the fill but under the label, which keeps its full colour.
    if (hovered()) {
        p.setPen(Qt::NoPen);
        p.setBrush(kit_color::at(AppTokens::ink(this), 0.05));
        p.drawRoundedRect(box, kRadius, kRadius);
    }
    p.setFont(labelFont());
    p.setPen(labelColour());
    p.drawText(QRectF(rect()).adjusted(kInsetAcross, kInsetDown, -kInsetAcross, -kInsetDown), Qt::AlignCenter, label_);
    paintFocusRing(p, box, kRadius, fill);
}
