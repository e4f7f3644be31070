/*
 * Shrinks a button while it is pressed and glides it back on release, as a graphics effect that
 * redraws the button scaled about its centre. The button's signals set the target, the animation
 * moves scale_ towards it, and each step asks for a redraw.
 */
#include "app/widgets/press_scale.h"

#include <QAbstractButton>
#include <QPainter>
#include <QVariantAnimation>

PressScale* PressScale::attach(QAbstractButton* button, double pressedScale, int durationMs) {
    auto* effect = new PressScale(button, pressedScale, durationMs);
    // The button takes ownership, and an effect it already had is deleted, as a widget holds one
    // at a time.
    button->setGraphicsEffect(effect);
    return effect;
}

PressScale::PressScale(QAbstractButton* button, double pressedScale, int durationMs)
    : QGraphicsEffect(button), pressedScale_(pressedScale), glide_(new QVariantAnimation(this)) {
    glide_->setDuration(durationMs);
    glide_->setEasingCurve(QEasingCurve::OutCubic);
    connect(glide_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        scale_ = v.toDouble();
        update();
    });
    // A press dragged off the button counts as released, so the button comes back then too.
    connect(button, &QAbstractButton::pressed, this, [this] { glideTo(pressedScale_); });
    connect(button, &QAbstractButton::released, this, [this] { glideTo(1.0); });
}

void PressScale::glideTo(double target) {
    glide_->stop();
    // Starts from the present scale, so a quick release does not jump.
    glide_->setStartValue(scale_);
    glide_->setEndValue(target);
    glide_->start();
}

void PressScale::draw(QPainter* painter) {
    if (qFuzzyCompare(scale_, 1.0)) {
        drawSource(painter);
        return;
    }
    // Moving the centre to the origin and back keeps it fixed: at scale 0.9 a button 100 wide
    // spans 5 to 95.
    const QPointF centre = sourceBoundingRect(Qt::LogicalCoordinates).center();
    painter->save();
    painter->translate(centre);
    painter->scale(scale_, scale_);
    painter->translate(-centre);
    drawSource(painter);
    painter->restore();
}
