#include "app/shell/mouse_back_button.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

void MouseBackButton::install() {
    static MouseBackButton* filter = nullptr;
    if (filter) return;
    filter = new MouseBackButton(qApp);
    qApp->installEventFilter(filter);
}

bool MouseBackButton::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease && type != QEvent::MouseButtonDblClick) return false;
    if (static_cast<QMouseEvent*>(event)->button() != Qt::BackButton || !watched->isWidgetType()) return false;
    // The release, and the second press of a quick pair, belong to a press already answered:
    // a double click is two back requests, each its own press.
    if (type != QEvent::MouseButtonPress) return true;
    QWidget* window = static_cast<QWidget*>(watched)->window();
    QWidget* keys = window->focusWidget() ? window->focusWidget() : window;
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Left, Qt::AltModifier);
    QCoreApplication::sendEvent(keys, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Left, Qt::AltModifier);
    QCoreApplication::sendEvent(keys, &release);
    return true;
}
