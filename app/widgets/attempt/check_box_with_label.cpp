/*
 * Draws a check box row by hand and reports taps without changing its own state. The size methods
 * and paintEvent share the same constants, so the painted box and the laid-out label keep to their
 * own columns. A tap goes out through onChanged_, and the box changes when setValue comes back
 * with a new value.
 */
#include "app/widgets/attempt/check_box_with_label.h"

#include <QHBoxLayout>
#include <QPainter>

#include "app/widgets/kit_icon.h"

namespace {
namespace check_box_with_label_detail {
constexpr int kBox = 18;       // the compact box
constexpr int kBoxGap = 10;    // box to label
constexpr int kPadding = 4;    // room for the focus ring round the row
}  // namespace check_box_with_label_detail
}  // namespace
using namespace check_box_with_label_detail;

CheckBoxWithLabel::CheckBoxWithLabel(bool value, KitText::StyleFor textStyle, std::function<void(bool)> onChanged, QWidget* parent)
    : Tappable(parent), value_(value), onChanged_(std::move(onChanged)) {
    setObjectName(QStringLiteral("CheckBoxWithLabel"));
    setFocusPolicy(Qt::StrongFocus);
    // Checkable comes first, since setChecked does nothing on a button that is not checkable.
    setCheckable(true);
    setChecked(value_);
    setCursor(Qt::PointingHandCursor);
    setText(QStringLiteral("I have read the instructions."));
    setAccessibleName(text());
    auto* row = new QHBoxLayout(this);
    // The left margin of 4 + 18 + 10 = 32 px keeps the label clear of the box, which is painted,
    // not laid out.
    row->setContentsMargins(kPadding + kBox + kBoxGap, kPadding, kPadding, kPadding);
    label_ = new KitText(text(), std::move(textStyle), this);
    label_->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(label_);
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
}

void CheckBoxWithLabel::setValue(bool value) {
    if (value_ == value) return;
    value_ = value;
    setChecked(value);
    update();
}

void CheckBoxWithLabel::tap() {
    if (onChanged_) onChanged_(!value_);
}

QSize CheckBoxWithLabel::sizeHint() const {
    const QSize text = label_->sizeHint();
    return {kPadding * 2 + kBox + kBoxGap + text.width(), qMax(kBox, text.height()) + kPadding * 2};
}

QSize CheckBoxWithLabel::minimumSizeHint() const {
    const QSize text = label_->minimumSizeHint();
    return {kPadding * 2 + kBox + kBoxGap + text.width(), qMax(kBox, text.height()) + kPadding * 2};
}

int CheckBoxWithLabel::heightForWidth(int width) const {
    // At width 200 the text gets 200 - 36 = 164 px; the floor of 1 covers a row of 36 px or less.
    const int textWidth = qMax(1, width - (kPadding * 2 + kBox + kBoxGap));
    return qMax(kBox, label_->heightForWidth(textWidth)) + kPadding * 2;
}

// Sketch: a rounded 18 px square on the first line's middle, then the label beside it.
void CheckBoxWithLabel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The box sits on the middle of the label's first line however many lines the label takes.
    const double firstLine = label_->heightForWidth(QWIDGETSIZE_MAX);
    // A 24 px first line puts the box 4 + 3 = 7 px down; a line shorter than 18 px leaves it at 4.
    const QRectF box(kPadding, kPadding + qMax(0.0, (firstLine - kBox) / 2.0), kBox, kBox);
    if (value_) {
        p.setPen(Qt::NoPen);
        p.setBrush(AppTokens::accent(this));
    } else {
        p.setPen(QPen(AppTokens::border(this), 1.5));
        p.setBrush(Qt::NoBrush);
    }
    // Half the 1.5 px pen is taken off each side, so the outline stays inside the 18 px box.
    p.drawRoundedRect(box.adjusted(0.75, 0.75, -0.75, -0.75), 4, 4);
    if (value_) KitIcon::paint(p, box, QStringLiteral("check"), Qt::white, 15);
    paintFocusRing(p, QRectF(rect()).adjusted(1, 1, -1, -1), 6);
}
