#include "app/widgets/tappable.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>

#include "app/helpers/app_tokens.h"
#include "app/widgets/kit_color.h"

namespace {

// Remembers why the last widget of the application got the focus.
class FocusReasonTracker : public QObject {
public:
    Qt::FocusReason last = Qt::OtherFocusReason;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::FocusIn) last = static_cast<QFocusEvent*>(event)->reason();
        return false;
    }
};

FocusReasonTracker* focusTracker() {
    static QPointer<FocusReasonTracker> tracker;
    if (!tracker && QCoreApplication::instance()) {
        tracker = new FocusReasonTracker;
        tracker->setParent(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(tracker);
    }
    return tracker;
}

bool isPressKey(const QKeyEvent* event) {
    const int key = event->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space;
}

}  // namespace

Tappable::Tappable(QWidget* parent) : QAbstractButton(parent) {
    // A button starts with a button's size policy and palette roles; these controls size and
    // paint themselves like the plain widgets they replace.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    setBackgroundRole(QPalette::Window);
    setForegroundRole(QPalette::WindowText);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (tappable()) tap();
    });
    focusTracker();  // in place before the first Tab reaches the control
}

bool Tappable::focusRingShown(const QWidget* widget) {
    const FocusReasonTracker* tracker = focusTracker();
    if (!widget || !widget->hasFocus() || !tracker) return false;
    return tracker->last == Qt::TabFocusReason || tracker->last == Qt::BacktabFocusReason ||
           tracker->last == Qt::ShortcutFocusReason;
}

void Tappable::paintFocusRing(QPainter& painter, const QRectF& box, double radius) const {
    if (!focusRingShown(this)) return;
    QPainterPath ring;
    ring.addRoundedRect(box.adjusted(-1, -1, 1, 1), radius + 1, radius + 1);
    painter.strokePath(ring, QPen(kit_color::at(AppTokens::accent(this), 0.6), 2));
}

// The press acts at once (auto-repeat included), as it did on the hand-made controls. Other
// keys, and the press keys while the control does not act, go where a plain widget sends them
// (to its parent), without the button's arrow-key focus moves.
void Tappable::keyPressEvent(QKeyEvent* event) {
    if (isPressKey(event) && tappable()) {
        click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void Tappable::keyReleaseEvent(QKeyEvent* event) { QWidget::keyReleaseEvent(event); }

// Only the left button presses; every press and release stays with the control.
void Tappable::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && tappable()) QAbstractButton::mousePressEvent(event);
    event->accept();
}

void Tappable::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) QAbstractButton::mouseReleaseEvent(event);
    event->accept();
}

void Tappable::enterEvent(QEnterEvent* event) {
    hovered_ = true;
    update();
    QAbstractButton::enterEvent(event);
}

void Tappable::leaveEvent(QEvent* event) {
    hovered_ = false;
    update();
    QAbstractButton::leaveEvent(event);
}
