#include "app/shell/back_keys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>

#include "app/shell/mouse_back_button.h"
#include "app/shell/navigator.h"

namespace {
constexpr const char* kOwnChord = "backKeysOwnChord";
}  // namespace

BackKeys::BackKeys(Navigator* navigator) : QObject(navigator), navigator_(navigator) {
    qApp->installEventFilter(this);
    MouseBackButton::install();
}

bool BackKeys::isBackChord(const QKeyEvent* key) {
    return key->key() == Qt::Key_Left && key->modifiers() == Qt::AltModifier;
}

bool BackKeys::isBackKey(const QKeyEvent* key) { return key->key() == Qt::Key_Escape || isSystemBack(key); }

bool BackKeys::isSystemBack(const QKeyEvent* key) { return key->key() == Qt::Key_Back || isBackChord(key); }

void BackKeys::keepOwnChord(QWidget* page) {
    if (page) page->setProperty(kOwnChord, true);
}

bool BackKeys::owns(const QWidget* widget) const {
    for (const QWidget* w = widget; w; w = w->parentWidget())
        if (auto* nav = qobject_cast<const Navigator*>(w)) return nav == navigator_;
    return false;
}

QWidget* BackKeys::chordKeeper(QWidget* widget) const {
    for (QWidget* w = widget; w && w != navigator_; w = w->parentWidget())
        if (w->property(kOwnChord).toBool()) return w;
    return nullptr;
}

bool BackKeys::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (resending_ || (type != QEvent::KeyPress && type != QEvent::KeyRelease) || !watched->isWidgetType()) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    auto* target = static_cast<QWidget*>(watched);
    if (!isBackChord(key) || !owns(target)) return false;
    // The release is the press's: nothing on a page waits for it.
    if (type == QEvent::KeyRelease) return true;
    // The key may close the window and take this navigator with it (the home's second back).
    const QPointer<BackKeys> self(this);
    resending_ = true;
    if (QWidget* keeper = chordKeeper(target)) {
        QKeyEvent again(QEvent::KeyPress, key->key(), key->modifiers(), key->text(), key->isAutoRepeat(), key->count());
        QCoreApplication::sendEvent(keeper, &again);
    } else {
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, QString(), key->isAutoRepeat());
        QCoreApplication::sendEvent(target, &escape);
    }
    if (self) resending_ = false;
    return true;
}
