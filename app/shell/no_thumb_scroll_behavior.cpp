#include "app/shell/no_thumb_scroll_behavior.h"

#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QScrollBar>
#include <QWheelEvent>
#include <cmath>

void NoThumbScrollBehavior::install() {
    static NoThumbScrollBehavior* installed = nullptr;
    if (installed || !qApp) return;
    installed = new NoThumbScrollBehavior(qApp);
    qApp->installEventFilter(installed);
}

bool NoThumbScrollBehavior::takesUprightTurn(const QAbstractScrollArea* area, const QWheelEvent* wheel) {
    if ((wheel->modifiers() & Qt::ShiftModifier) || area->property(kTakesUprightWheel).toBool()) return true;
    // A page behind the row that can move up or down takes the turn: a page turned down never
    // stops to wind a row along. With none, the turn would do nothing but move the row.
    for (const QWidget* up = area->parentWidget(); up; up = up->parentWidget()) {
        const auto* page = qobject_cast<const QAbstractScrollArea*>(up);
        if (page && page->verticalScrollBar()->maximum() > page->verticalScrollBar()->minimum()) return false;
    }
    return true;
}

bool NoThumbScrollBehavior::scrollSideways(QAbstractScrollArea* area, const QWheelEvent* wheel) {
    if (!area || !wheel) return false;
    const QPoint angle = wheel->angleDelta();
    if (angle.y() == 0 || std::abs(angle.x()) >= std::abs(angle.y())) return false;
    const QScrollBar* upright = area->verticalScrollBar();
    QScrollBar* sideways = area->horizontalScrollBar();
    if (upright->maximum() > upright->minimum() || sideways->maximum() <= sideways->minimum()) return false;
    if (!takesUprightTurn(area, wheel)) return false;
    // At the strip's end in the turn's direction the turn goes on to the page around it.
    const bool onwards = angle.y() < 0;
    if (onwards ? sideways->value() >= sideways->maximum() : sideways->value() <= sideways->minimum()) return false;
    // The turn as the sideways bar would take it from a tilting wheel: turning down moves on.
    // Shift is taken off, or the bar would read it as a turn by whole pages.
    const QPoint pixels = wheel->pixelDelta();
    QWheelEvent turned(wheel->position(), wheel->globalPosition(), QPoint(pixels.y(), 0), QPoint(angle.y(), 0), wheel->buttons(),
                       wheel->modifiers() & ~Qt::ShiftModifier, wheel->phase(), wheel->inverted());
    QCoreApplication::sendEvent(sideways, &turned);
    return true;
}

namespace {
// Set on a drop-down or spin box while the keys reached it (Tab, Backtab).
constexpr const char* kFocusByKeys = "wheelFocusByKeys";

bool valueControl(const QWidget* widget) { return qobject_cast<const QComboBox*>(widget) || qobject_cast<const QAbstractSpinBox*>(widget); }


// Whether a page around `widget` can move up or down.
bool onScrollingPage(const QWidget* widget) {
    for (const QWidget* up = widget->parentWidget(); up; up = up->parentWidget()) {
        const auto* page = qobject_cast<const QAbstractScrollArea*>(up);
        if (page && page->verticalScrollBar()->maximum() > page->verticalScrollBar()->minimum()) return true;
    }
    return false;
}
}  // namespace

bool NoThumbScrollBehavior::leavesWheelToPage(const QWidget* control) {
    if (!control || !valueControl(control)) return false;
    // On a page that scrolls, a turn is the student reading on: whatever has the focus, the
    // value stays as picked. Elsewhere a control the keys reached takes the turn.
    return onScrollingPage(control) || !(control->hasFocus() && control->property(kFocusByKeys).toBool());
}

bool NoThumbScrollBehavior::eventFilter(QObject* watched, QEvent* event) {
    if (!watched->isWidgetType()) return false;
    auto* widget = static_cast<QWidget*>(watched);
    // Qt gives a drop-down or spin box the focus on the first turn over it (its wheel focus),
    // which would make every turn over it change its value: it takes the focus by click and Tab.
    if (event->type() == QEvent::Polish) {
        if ((qobject_cast<QComboBox*>(widget) || qobject_cast<QAbstractSpinBox*>(widget)) && widget->focusPolicy() == Qt::WheelFocus)
            widget->setFocusPolicy(Qt::StrongFocus);
        return false;
    }
    // How the control got the focus; the return from its own list (a popup) or from another
    // window keeps what it was.
    if (event->type() == QEvent::FocusIn && valueControl(widget)) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
            widget->setProperty(kFocusByKeys, reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason);
        return false;
    }
    if (event->type() != QEvent::Wheel) return false;
    // Unaccepted and taken from the control, the turn goes on to its parents, up to the page.
    if (leavesWheelToPage(widget)) {
        event->ignore();
        return true;
    }
    // A wheel turn reaches an area through its viewport (after the controls under the pointer
    // have left it): only there is it turned sideways, so a wheel over a page scrolls the page.
    auto* area = qobject_cast<QAbstractScrollArea*>(widget->parent());
    if (!area || area->viewport() != widget || !scrollSideways(area, static_cast<QWheelEvent*>(event))) return false;
    // Taken here: the page around the strip does not scroll with it.
    event->accept();
    return true;
}
