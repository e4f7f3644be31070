/*
 * Draws a small pill with a coloured dot and a label for the current purpose. setPurpose is the
 * single point of change; text, fill, size and painting are all derived from the stored purpose.
 */
#include "app/widgets/ink_purpose_chip.h"

#include <QPainter>
#include <QPainterPath>

#include "app/helpers/app_tokens.h"
#include "app/widgets/kit_color.h"

namespace {
constexpr int kPadX = 8;
constexpr int kPadY = 3;
constexpr int kDot = 8;
constexpr int kGap = 6;
}  // namespace

InkPurposeChip::InkPurposeChip(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // The fixed policy makes sizeHint the actual size in a layout, which is why setPurpose calls
    // updateGeometry when the label may change length.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // The field already has this value; the call also sets the accessible name.
    setPurpose(ink::InkPurpose::highlight);
}

void InkPurposeChip::setPurpose(ink::InkPurpose purpose) {
    purpose_ = purpose;
    setAccessibleName(text());
    updateGeometry();
    update();
}

QString InkPurposeChip::text() const { return ink::purposeLabel(purpose_); }

QColor InkPurposeChip::fill() const { return kit_color::at(QColor::fromRgba(ink::purposeColor(purpose_)), 0.18); }

QFont InkPurposeChip::labelFont() const { return AppTokens::base(this, 700, 11.5).font; }

QSize InkPurposeChip::sizeHint() const {
    const QFontMetrics fm(labelFont());
    // Must add up the same parts paintEvent lays out, in the same font. A 60 px label gives 8 + 8
    // + 6 + 60 + 8 = 90.
    return {kPadX + kDot + kGap + fm.horizontalAdvance(text()) + kPadX, fm.height() + 2 * kPadY};
}

void InkPurposeChip::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect());
    QPainterPath pill;
    pill.addRoundedRect(box, box.height() / 2, box.height() / 2);
    p.fillPath(pill, fill());
    p.setPen(Qt::NoPen);
    p.setBrush(QColor::fromRgba(ink::purposeColor(purpose_)));
    p.drawEllipse(QRectF(box.left() + kPadX, box.center().y() - kDot / 2.0, kDot, kDot));
    p.setFont(labelFont());
    p.setPen(AppTokens::ink(this));
    p.drawText(box.adjusted(kPadX + kDot + kGap, 0, -kPadX, 0), Qt::AlignVCenter | Qt::AlignLeft, text());
}
