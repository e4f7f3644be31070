#include "app/shell/no_thumb_scroll_behavior.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QScrollBar>
#include <QWheelEvent>
#include <cmath>

void NoThumbScrollBehavior::install() {
    static NoThumbScrollBehavior* installed = nullptr;
    if (installed || !qApp) return;
    installed = new NoThumbScrollBehavior(qApp);
    qApp->installEventFilter(installed);
}

bool NoThumbScrollBehavior::scrollSideways(QAbstractScrollArea* area, const QWheelEvent* wheel) {
    if (!area || !wheel) return false;
    const QPoint angle = wheel->angleDelta();
    if (angle.y() == 0 || std::abs(angle.x()) >= std::abs(angle.y())) return false;
    if (area->property(kUprightWheelToPage).toBool() && !(wheel->modifiers() & Qt::ShiftModifier)) return false;
    const QScrollBar* upright = area->verticalScrollBar();
    QScrollBar* sideways = area->horizontalScrollBar();
    if (upright->maximum() > upright->minimum() || sideways->maximum() <= sideways->minimum()) return false;
    // At the strip's end in the turn's direction the turn goes on to the page around it: a
    // page scrolled back up under the pointer never stops at the first strip it brings there.
    const bool onwards = angle.y() < 0;
    if (onwards ? sideways->value() >= sideways->maximum() : sideways->value() <= sideways->minimum()) return false;
    // The turn as the sideways bar would take it from a tilting wheel: turning down moves on.
    const QPoint pixels = wheel->pixelDelta();
    QWheelEvent turned(wheel->position(), wheel->globalPosition(), QPoint(pixels.y(), 0), QPoint(angle.y(), 0), wheel->buttons(),
                       wheel->modifiers(), wheel->phase(), wheel->inverted());
    QCoreApplication::sendEvent(sideways, &turned);
    return true;
}

// A wheel turn reaches an area through its viewport (after the controls under the pointer have
// left it): only there is it turned sideways, so a wheel over a page scrolls the page.
bool NoThumbScrollBehavior::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::Wheel || !watched->isWidgetType()) return false;
    auto* area = qobject_cast<QAbstractScrollArea*>(watched->parent());
    if (!area || area->viewport() != watched) return false;
    return scrollSideways(area, static_cast<QWheelEvent*>(event));
}
