/*
 * Draws a tag pill whose colours and outline width all derive from one number, blend_, so they
 * change in step. setSelected starts fade_, which moves blend_ and repaints at each value; a tap
 * only calls onTap_, and the owner decides whether the selection changes.
 */
#include "app/modules/discussion/view/discussion_edit_tag_chip.h"

#include <QPainter>
#include <QVariantAnimation>

#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/widgets/sheet_parts.h"

namespace {
// Each channel, alpha included, moves linearly from off to on: a red of 0.2 going to 0.6 stands at
// 0.3 when t is 0.25.
QColor editTagMix(const QColor& off, const QColor& on, double t) {
    return QColor::fromRgbF(float(off.redF() + (on.redF() - off.redF()) * t), float(off.greenF() + (on.greenF() - off.greenF()) * t),
                            float(off.blueF() + (on.blueF() - off.blueF()) * t), float(off.alphaF() + (on.alphaF() - off.alphaF()) * t));
}
}  // namespace

DiscussionEditTagChip::DiscussionEditTagChip(QString label, bool selected, std::function<void()> onTap, QWidget* parent)
    : Tappable(parent), label_(std::move(label)), selected_(selected), blend_(selected ? 1.0 : 0.0), onTap_(std::move(onTap)) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleName(QStringLiteral("Tag: ") + label_ + (selected_ ? QStringLiteral(", selected") : QString()));
    fade_ = new QVariantAnimation(this);
    fade_->setDuration(120);
    fade_->setEasingCurve(QEasingCurve::InOutQuad);
    connect(fade_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        blend_ = v.toDouble();
        update();
    });
}

void DiscussionEditTagChip::setSelected(bool selected) {
    // The owner may call this on all its chips after a tap; those whose state stays the same
    // return here and do not animate.
    if (selected == selected_) return;
    selected_ = selected;
    setAccessibleName(QStringLiteral("Tag: ") + label_ + (selected_ ? QStringLiteral(", selected") : QString()));
    // From wherever a running change stands, so a quick second tap turns back smoothly.
    fade_->stop();
    // A chip turned back at blend_ 0.4 runs from 0.4 to 0, still over the full 120 ms.
    fade_->setStartValue(blend_);
    fade_->setEndValue(selected_ ? 1.0 : 0.0);
    fade_->start();
}

QColor DiscussionEditTagChip::fill() const { return editTagMix(AppTokens::surface2(this), AppTokens::accentSoft(this), blend_); }
QColor DiscussionEditTagChip::outline() const { return editTagMix(AppTokens::border(this), AppTokens::accent(this), blend_); }
// Halfway through the change, at blend_ 0.5, the pen is 1.0 pixel wide.
double DiscussionEditTagChip::outlineWidth() const { return 0.8 + (1.2 - 0.8) * blend_; }
QColor DiscussionEditTagChip::labelColor() const { return editTagMix(AppTokens::muted(this), AppTokens::accent(this), blend_); }

QSize DiscussionEditTagChip::sizeHint() const {
    const QFontMetrics m(sheet_parts::weighted(AppTokens::caption(this)).font);
    // The last 2 pixels in each direction match the 1-pixel inset paintEvent takes on every side.
    return {m.horizontalAdvance(label_) + 2 * Space::s12 + 2, m.height() + 2 * Space::s6 + 2};
}

void DiscussionEditTagChip::tap() {
    if (onTap_) onTap_();
}

void DiscussionEditTagChip::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The pen is centred on the box's edge, so at 1.2 pixels it reaches 0.6 outside; the inset
    // keeps that from being cut off.
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    p.setBrush(fill());
    p.setPen(QPen(outline(), outlineWidth()));
    p.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    p.setFont(sheet_parts::weighted(AppTokens::caption(this)).font);
    p.setPen(labelColor());
    p.drawText(box, Qt::AlignCenter, label_);
    paintFocusRing(p, box, box.height() / 2, fill());
}
