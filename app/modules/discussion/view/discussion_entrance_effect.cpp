/*
 * Animates a card's appearance by drawing a picture of it, faded and shifted down, in place of the
 * card itself. run() installs the effect and starts an animation that feeds setProgress, each step
 * asks for a repaint, and at the end the effect is replaced by the card's lasting look.
 */
#include "app/modules/discussion/view/discussion_entrance_effect.h"

#include <QGraphicsOpacityEffect>
#include <QPainter>
#include <QPointer>
#include <QVariantAnimation>
#include <QWidget>

DiscussionEntranceEffect::DiscussionEntranceEffect(double finalOpacity, QObject* parent) : QGraphicsEffect(parent), finalOpacity_(finalOpacity) {}

DiscussionEntranceEffect* DiscussionEntranceEffect::run(QWidget* card) {
    // The card's own fade (under review) is taken over for the run and put back after it.
    const auto* own = qobject_cast<QGraphicsOpacityEffect*>(card->graphicsEffect());
    // Copied out now, because installing the new effect below deletes the object own points to.
    const double finalOpacity = own ? own->opacity() : 1.0;
    auto* effect = new DiscussionEntranceEffect(finalOpacity, card);
    card->setGraphicsEffect(effect);  // deletes the card's earlier effect
    // The effect owns the animation, so replacing the effect midway also ends the run.
    auto* animation = new QVariantAnimation(effect);
    animation->setStartValue(0.0);
    animation->setEndValue(1.0);
    animation->setDuration(kMs);
    animation->setEasingCurve(QEasingCurve::OutCubic);
    QPointer<QWidget> owner(card);
    connect(animation, &QVariantAnimation::valueChanged, effect, [effect](const QVariant& v) { effect->setProgress(v.toDouble()); });
    connect(animation, &QVariantAnimation::finished, effect, [owner, effect, finalOpacity] {
        if (!owner || owner->graphicsEffect() != effect) return;  // the card took another look meanwhile
        if (finalOpacity < 1.0) {
            auto* fade = new QGraphicsOpacityEffect(owner);
            fade->setOpacity(finalOpacity);
            owner->setGraphicsEffect(fade);
        } else {
            owner->setGraphicsEffect(nullptr);
        }
    });
    animation->start();
    return effect;
}

void DiscussionEntranceEffect::setProgress(double progress) {
    progress_ = progress;
    update();
}

// The picture starts kRise below its place, so the area grows by that much at the bottom; without
// it the lower edge would be cut off while rising.
QRectF DiscussionEntranceEffect::boundingRectFor(const QRectF& rect) const { return rect.adjusted(0, 0, 0, kRise); }

void DiscussionEntranceEffect::draw(QPainter* painter) {
    QPoint offset;
    const QPixmap picture = sourcePixmap(Qt::LogicalCoordinates, &offset, QGraphicsEffect::NoPad);
    if (picture.isNull()) return;
    painter->save();
    // Multiplied into the painter's own opacity rather than replacing it. At progress 0.5 with a
    // final opacity of 0.6 the card is drawn at 0.3, 6 pixels low.
    painter->setOpacity(painter->opacity() * shownOpacity());
    painter->drawPixmap(QPointF(offset) + QPointF(0, shownOffset()), picture);
    painter->restore();
}
