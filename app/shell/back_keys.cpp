#include "app/shell/back_keys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <utility>

#include "app/shell/mouse_back_button.h"
#include "app/shell/navigator.h"
#include "app/shell/overlay_layer.h"

namespace {
constexpr const char* kOwnChord = "backKeysOwnChord";
// A stray back key on its way to a page: it climbs back to the window when the page leaves it,
// and must then go no further (every navigator's filter sees it there). Known by the event
// itself, so a key pressed in a loop the page runs meanwhile is answered as ever.
const QEvent* gStray = nullptr;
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

QWidget* BackKeys::strayKeyPage(const QWidget* target) const {
    if (!target->isWindow() || target != navigator_->window() || !navigator_->isVisible()) return nullptr;
    if (QWidget* keys = target->focusWidget(); keys && keys != target) return nullptr;
    // A page inside a nested navigator is that navigator's; an open sheet or dialog takes the key
    // itself.
    for (const Navigator* nested : navigator_->findChildren<Navigator*>())
        if (nested->isVisible()) return nullptr;
    for (const OverlayLayer* overlay : target->findChildren<OverlayLayer*>())
        if (overlay->isVisible()) return nullptr;
    QWidget* page = navigator_->topPage();
    return page && page->isVisible() ? page : nullptr;
}

void BackKeys::handStray(QWidget* page, const QKeyEvent* key) {
    // The keys go home to the page, as a click on it would put them, and the key follows: what
    // the page does with it (pop, ask, put away) is what it does with a key on any control.
    page->setFocus(Qt::OtherFocusReason);
    QWidget* to = isBackChord(key) ? chordKeeper(page) : nullptr;
    const bool chordAsEscape = isBackChord(key) && !to;
    if (!to) to = page;
    QKeyEvent again(QEvent::KeyPress, chordAsEscape ? Qt::Key_Escape : Qt::Key(key->key()), chordAsEscape ? Qt::NoModifier : key->modifiers(),
                    chordAsEscape ? QString() : key->text(), key->isAutoRepeat(), key->count());
    const QEvent* outer = std::exchange(gStray, &again);
    QCoreApplication::sendEvent(to, &again);
    gStray = outer;
}

bool BackKeys::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (resending_ || event == gStray || (type != QEvent::KeyPress && type != QEvent::KeyRelease) || !watched->isWidgetType()) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    auto* target = static_cast<QWidget*>(watched);
    // A back key that reached the window itself, no control of it holding the keys: no page
    // would hear it, and the student would have to click before going back.
    if (type == QEvent::KeyPress && isBackKey(key)) {
        if (QWidget* page = strayKeyPage(target)) {
            handStray(page, key);
            return true;
        }
    }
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
