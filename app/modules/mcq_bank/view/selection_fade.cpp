/*
 * Moves shown_ between 0 and 1 with one animation: setSelected picks the target, and apply stores
 * each value and asks the owner to repaint. mix turns such a share into a colour.
 */
#include "app/modules/mcq_bank/view/selection_fade.h"

#include <QVariantAnimation>
#include <QWidget>
#include <algorithm>
#include <cmath>

SelectionFade::SelectionFade(QWidget* owner, int durationMs) : QObject(owner), owner_(owner), durationMs_(durationMs) {
    move_ = new QVariantAnimation(this);
    move_->setEasingCurve(QEasingCurve::InOutCubic);
    connect(move_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) { apply(v.toDouble()); });
}

bool SelectionFade::moving() const { return move_->state() == QAbstractAnimation::Running; }

void SelectionFade::setSelected(bool on, bool animate) {
    const double target = on ? 1.0 : 0.0;
    move_->stop();
    // The first call lands here whatever animate says, so a control built as selected does not
    // fade in.
    if (!set_ || !animate || durationMs_ <= 0 || shown_ == target) {
        set_ = true;
        apply(target);
        return;
    }
    // A change reversed half-way goes back from where it stands, in the share of the time left.
    move_->setDuration(std::max(1, int(std::lround(durationMs_ * std::abs(target - shown_)))));
    // Starting at shown_ avoids a jump. With 200 ms and shown_ at 0.25, going back to 0 takes 50
    // ms.
    move_->setStartValue(shown_);
    move_->setEndValue(target);
    move_->start();
}

QColor SelectionFade::mix(const QColor& from, const QColor& to, double t) {
    t = std::clamp(t, 0.0, 1.0);
    const auto lerp = [t](double a, double b) { return a + (b - a) * t; };
    return QColor::fromRgbF(float(lerp(from.redF(), to.redF())), float(lerp(from.greenF(), to.greenF())),
                            float(lerp(from.blueF(), to.blueF())), float(lerp(from.alphaF(), to.alphaF())));
}

void SelectionFade::apply(double shown) {
    shown_ = shown;
    owner_->update();
}
