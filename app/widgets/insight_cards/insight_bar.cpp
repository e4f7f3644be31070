/*
 * Paints a rounded track and a fill whose width follows an animated share. The share aimed at is
 * kept apart from the share shown: before the first show setFraction() only stores the target, and
 * the show event then starts the growth. Later changes run through the same animation, whose ticks
 * store the new share and ask for a repaint.
 */
#include "app/widgets/insight_cards/insight_bar.h"

#include <QPainter>
#include <QVariantAnimation>
#include <algorithm>
#include <cmath>

InsightBar::InsightBar(double fraction, ColorRole track, ColorRole fill, int height, double radius, QWidget* parent)
    : QWidget(parent), target_(std::isfinite(fraction) ? std::clamp(fraction, 0.0, 1.0) : 0.0), track_(std::move(track)),
      fill_(std::move(fill)), radius_(radius) {
    setFixedHeight(height);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setMinimumWidth(24);
}

void InsightBar::setFraction(double fraction) {
    // NaN would pass through std::clamp, so values that are not finite are caught first; infinity
    // therefore gives 0, not 1.
    const double clamped = std::isfinite(fraction) ? std::clamp(fraction, 0.0, 1.0) : 0.0;
    if (clamped == target_) return;
    target_ = clamped;
    if (started_) animateTo(target_);
}

void InsightBar::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Hiding and showing the bar again does not replay the growth.
    if (started_) return;
    started_ = true;
    animateTo(target_);
}

void InsightBar::animateTo(double target) {
    if (!animation_) {
        animation_ = new QVariantAnimation(this);
        animation_->setDuration(kGrowMs);
        animation_->setEasingCurve(QEasingCurve::OutCubic);
        connect(animation_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
            shown_ = v.toDouble();
            update();
        });
    }
    animation_->stop();
    // A new target of 0.3 set while the fill stands at 0.5 on its way to 0.8 runs from 0.5 to 0.3,
    // without a jump.
    animation_->setStartValue(shown_);
    animation_->setEndValue(target);
    animation_->start();
}

// [=====-----] — the track across the width, the fill from the left over the shown share.
void InsightBar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    const QRectF box(rect());
    const double radius = std::min(radius_, box.height() / 2);
    p.setBrush(track_(this));
    p.drawRoundedRect(box, radius, radius);
    if (shown_ <= 0) return;
    p.setBrush(fill_(this));
    p.drawRoundedRect(QRectF(box.left(), box.top(), box.width() * shown_, box.height()), radius, radius);
}
