/*
 * Animates the vertical scroll bar itself, so the view follows as its value changes.
 */
#include "app/widgets/scroll_to_top.h"

#include <QAbstractScrollArea>
#include <QPropertyAnimation>
#include <QScrollBar>

void scrollToTop(QAbstractScrollArea* area) {
    if (!area) return;
    QScrollBar* bar = area->verticalScrollBar();
    if (!bar || bar->value() == bar->minimum()) return;
    // Parented to the bar, the animation cannot outlive the view it scrolls.
    auto* animation = new QPropertyAnimation(bar, "value", bar);
    animation->setDuration(300);
    animation->setEasingCurve(QEasingCurve::InOutCubic);
    animation->setStartValue(bar->value());
    animation->setEndValue(bar->minimum());
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}
