#include "app/shell/back_keys.h"

#include <QApplication>
#include <QKeyEvent>

#include "app/shell/navigator.h"

BackKeys::BackKeys(Navigator* navigator) : QObject(navigator), navigator_(navigator) {
    qApp->installEventFilter(this);
}

bool BackKeys::isBackChord(const QKeyEvent* key) {
    return key->key() == Qt::Key_Back || (key->key() == Qt::Key_Left && key->modifiers() == Qt::AltModifier);
}

bool BackKeys::owns(const QWidget* widget) const {
    for (const QWidget* w = widget; w; w = w->parentWidget())
        if (auto* nav = qobject_cast<const Navigator*>(w)) return nav == navigator_;
    return false;
}

bool BackKeys::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if ((type != QEvent::KeyPress && type != QEvent::KeyRelease) || !watched->isWidgetType()) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    auto* target = static_cast<QWidget*>(watched);
    // On the last page there is nothing to go back to: the chord is that page's own (the home
    // asks for a second press before it closes the window, where Escape only shuts its drawer).
    if (!isBackChord(key) || !navigator_->canPop() || !owns(target)) return false;
    // The release is the press's: nothing on a page waits for it.
    if (type == QEvent::KeyRelease) return true;
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, QString(), key->isAutoRepeat());
    QCoreApplication::sendEvent(target, &escape);
    return true;
}
