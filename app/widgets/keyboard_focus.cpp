#include "app/widgets/keyboard_focus.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMoveEvent>
#include <QPointer>
#include <QScrollArea>
#include <QWidget>

#include "app/widgets/focus_in_view.h"

namespace {

// Whether something inside `area`'s view takes the focus by Tab now.
bool holdsTabStops(const QScrollArea* area) {
    const QWidget* view = area->viewport();
    for (const QWidget* w : view->findChildren<QWidget*>()) {
        if ((w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(view) && w->isEnabled() && !w->focusProxy()) return true;
    }
    return false;
}

// Turns Enter and Return on its button into a click while the button is enabled.
class EnterPresses : public QObject {
public:
    explicit EnterPresses(QAbstractButton* button) : QObject(button), button_(button) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) || (key->modifiers() & ~Qt::KeypadModifier)) return false;
        if (!button_->isEnabled()) return false;
        button_->click();
        return true;
    }

private:
    QAbstractButton* button_;
};

// The keys that press or type into the control holding them (Enter, Return, Space, bare).
bool isPress(const QKeyEvent* key) {
    const bool pressKey = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Space;
    return pressKey && !(key->modifiers() & ~Qt::KeypadModifier);
}

}  // namespace

void KeyboardFocus::pressOnEnter(QAbstractButton* button) {
    if (button) button->installEventFilter(new EnterPresses(button));
}

KeyboardFocus* KeyboardFocus::instance() {
    static QPointer<KeyboardFocus> filter;
    if (!filter && QCoreApplication::instance()) {
        filter = new KeyboardFocus(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(filter);
    }
    return filter;
}

bool KeyboardFocus::byKeyboard(Qt::FocusReason reason) {
    return reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason;
}

void KeyboardFocus::moveTo(QWidget* widget) {
    instance();
    if (widget) widget->setFocus(Qt::TabFocusReason);
}

QWidget* KeyboardFocus::firstStopIn(QWidget* root) {
    if (!root) return nullptr;
    for (QWidget* w = root->nextInFocusChain(); w && w != root; w = w->nextInFocusChain()) {
        if (!root->isAncestorOf(w)) continue;
        // A scroll area with controls is passed over (see the filter): its first control counts.
        if (auto* area = qobject_cast<QScrollArea*>(w); area && holdsTabStops(area)) continue;
        if ((w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(root) && w->isEnabled() && !w->focusProxy()) return w;
    }
    return nullptr;
}

namespace {
constexpr const char* kMainControl = "kitMainControl";
}  // namespace

void KeyboardFocus::markMainControl(QWidget* control) {
    if (control) control->setProperty(kMainControl, true);
}

QWidget* KeyboardFocus::mainControlIn(QWidget* root) {
    if (!root) return nullptr;
    for (QWidget* w : root->findChildren<QWidget*>()) {
        // A page kept under another (a tab not on show) has its mark hidden with it.
        if (w->property(kMainControl).toBool() && w->isVisibleTo(root) && w->isEnabled() && w->focusPolicy() != Qt::NoFocus) return w;
    }
    return nullptr;
}

bool KeyboardFocus::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
        keys_ = true;
        held_ = true;
        if (isPress(static_cast<QKeyEvent*>(event)) && watched == QApplication::focusWidget())
            FocusInView::showBeforePress(static_cast<QWidget*>(watched));
        return false;
    case QEvent::KeyRelease:
        if (!static_cast<QKeyEvent*>(event)->isAutoRepeat()) held_ = false;
        return false;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::TouchBegin: keys_ = false; return false;
    case QEvent::Hide:
        // A control that goes with the keys on it (its card folded or closed) leaves them near.
        if (auto* going = qobject_cast<QWidget*>(watched)) FocusInView::keepNearWhenHidden(going, byKeyboard(last_));
        return false;
    case QEvent::Move:
        // A page laid out anew (a banner come in above, a card grown) may carry the control that
        // holds the keys out of view.
        if (auto* moved = qobject_cast<QWidget*>(watched)) FocusInView::followMove(moved, static_cast<QMoveEvent*>(event)->oldPos());
        return false;
    case QEvent::FocusIn: break;
    default: return false;
    }
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    last_ = reason;
    FocusInView::keysMovedTo(qobject_cast<QWidget*>(watched));
    if (auto* widget = qobject_cast<QWidget*>(watched); widget && widget != current_) {
        previous_ = current_;
        current_ = widget;
    }
    if (reason != Qt::TabFocusReason && reason != Qt::BacktabFocusReason) return false;
    // Only the plain scroll area: a list or a text field is a control of its own, with its keys.
    if (auto* area = qobject_cast<QScrollArea*>(watched); area && holdsTabStops(area)) {
        passOverScrollArea(area, reason);
        return false;
    }
    if (auto* widget = qobject_cast<QWidget*>(watched)) FocusInView::reveal(widget, previous_ && previous_ != widget && previous_->isVisible());
    return false;
}

// The same key again, from the area: Qt's own traversal finds the next stop (and a scroll area
// that is passed through shows the control it lands on). A chain of such areas is passed one by
// one; the bound only guards against a chain that loops.
void KeyboardFocus::passOverScrollArea(QWidget* area, Qt::FocusReason reason) {
    if (passing_ > 16) return;
    ++passing_;
    const bool forward = reason == Qt::TabFocusReason;
    QKeyEvent key(QEvent::KeyPress, forward ? Qt::Key_Tab : Qt::Key_Backtab, forward ? Qt::NoModifier : Qt::ShiftModifier);
    QCoreApplication::sendEvent(area, &key);
    --passing_;
}
