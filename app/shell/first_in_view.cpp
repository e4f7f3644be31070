#include "app/shell/first_in_view.h"
#include "app/shell/overlay_layer.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QEvent>
#include <QScrollBar>
#include <QTimer>
#include <QWidget>
#include <utility>

#include "app/widgets/keyboard_focus.h"

void FirstInView::watch(QWidget* widget, std::function<void()> callback) {
    if (!widget || !callback) return;
    new FirstInView(widget, std::move(callback));
}

bool FirstInView::inView(const QWidget* widget) {
    // A widget no layout has placed yet still has its default geometry, which says nothing.
    if (!widget || !widget->isVisible() || !widget->testAttribute(Qt::WA_Moved)) return false;
    // An empty place is one line high for the test, so that it still has a position to be seen at;
    // so is an empty box around it (a width limit around a place not built yet), or the place
    // would never be seen at all.
    QRect area(QPoint(0, 0), widget->size().expandedTo(QSize(1, 1)));
    for (const QWidget* w = widget; w && !w->isWindow(); w = w->parentWidget()) {
        area.translate(w->pos());
        const QWidget* parent = w->parentWidget();
        if (!parent) break;
        area = area.intersected(QRect(QPoint(0, 0), parent->size().expandedTo(QSize(1, 1))));
        if (area.isEmpty()) return false;
    }
    return true;
}

bool FirstInView::onOrOverPage(const QAbstractScrollArea* page, const QWidget* control) {
    const QWidget* view = page->viewport();
    if (view->isAncestorOf(control)) return true;
    const QWidget* window = view->window();
    if (control->window() != window || !control->isVisible()) return false;
    // A dialog or sheet over the page (its default button takes the keys as it opens) is not the
    // page's: only a control floating on the page's own screen counts.
    for (const QWidget* up = control->parentWidget(); up && up != window; up = up->parentWidget())
        if (qobject_cast<const OverlayLayer*>(up)) return false;
    const QRect shown(view->mapTo(window, QPoint()), view->size());
    return shown.intersects(QRect(control->mapTo(window, QPoint()), control->size()));
}

FirstInView::FirstInView(QWidget* widget, std::function<void()> callback)
    : QObject(widget), widget_(widget), callback_(std::move(callback)) {
    widget->installEventFilter(this);
    follow();
    scheduleCheck();
}

// Scrolling moves the page under the viewport without any event reaching the widget itself;
// the scroll bars and the viewports' sizes say when what is shown changed.
void FirstInView::follow() {
    QAbstractScrollArea* page = nullptr;
    for (QWidget* w = widget_->parentWidget(); w; w = w->parentWidget()) {
        auto* area = qobject_cast<QAbstractScrollArea*>(w);
        if (!area) continue;
        for (QScrollBar* bar : {area->verticalScrollBar(), area->horizontalScrollBar()})
            connect(bar, &QScrollBar::valueChanged, this, &FirstInView::check);
        area->viewport()->installEventFilter(this);
        page = area;
    }
    // A student walking the page by Tab reaches its end through its controls: what waits below
    // the fold is built as soon as the keys move in the page, or onto a control floating over
    // it (the Ask button, where Shift+Tab from the page's start goes first), so that Tab finds
    // its controls before it leaves the page for what follows it, and Shift+Tab before it goes
    // up past them.
    if (!page) return;
    QPointer<QAbstractScrollArea> area(page);
    connect(qApp, &QApplication::focusChanged, this, [this, area](QWidget*, QWidget* now) {
        if (!area || !now || !onOrOverPage(area, now) || !KeyboardFocus::byKeyboard(KeyboardFocus::instance()->lastReason())) return;
        if (!callback_ || !widget_ || !widget_->isVisible()) return;
        auto callback = std::exchange(callback_, nullptr);
        deleteLater();
        callback();
    });
}

bool FirstInView::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::Move:
    case QEvent::Resize:
        scheduleCheck();
        break;
    default: break;
    }
    return QObject::eventFilter(watched, event);
}

// Once the layouts have settled: a show comes before the widget's final place is known.
void FirstInView::scheduleCheck() {
    if (pending_) return;
    pending_ = true;
    QTimer::singleShot(0, this, [this] {
        pending_ = false;
        check();
    });
}

void FirstInView::check() {
    if (!callback_ || !inView(widget_)) return;
    auto callback = std::exchange(callback_, nullptr);
    deleteLater();
    callback();
}
