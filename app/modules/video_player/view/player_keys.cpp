#include "app/modules/video_player/view/player_keys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include "app/shell/overlays.h"
#include "app/widgets/tappable.h"
#include "app/widgets/tour_host.h"

PlayerKeys::PlayerKeys(QWidget* screen, QWidget* player, Actions actions)
    : QObject(screen), screen_(screen), player_(player), actions_(std::move(actions)) {
    // On the application: the keys are taken where they land, before the control holding them
    // (a button pressed by the mouse, a row of the side panel) acts on them.
    qApp->installEventFilter(this);
}

bool PlayerKeys::takes(const QKeyEvent* key, QWidget* focus) const {
    if (!screen_ || !player_ || !player_->isVisible()) return false;
    const int k = key->key();
    if ((k != Qt::Key_Space && k != Qt::Key_Left && k != Qt::Key_Right) || (key->modifiers() & ~Qt::KeypadModifier)) return false;
    if (Overlays::openCount(screen_) > 0 || TourHost::runningIn(screen_)) return false;
    if (focus && (focus->window() != screen_->window() || focus->testAttribute(Qt::WA_InputMethodEnabled))) return false;
    const bool ringed = focus && Tappable::focusRingShown(focus);
    if (focus && (focus == screen_ || player_->isAncestorOf(focus))) return !(ringed && k == Qt::Key_Space);
    // The keys elsewhere on the page (the side panel) or nowhere: the pointer on the player
    // brings them to it, unless the student moved them there by Tab.
    const bool onPage = !focus || screen_->isAncestorOf(focus);
    return onPage && !ringed && player_->underMouse();
}

bool PlayerKeys::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress || !screen_) return false;
    QWidget* focus = QApplication::focusWidget();
    // Where the key lands first, not each parent it is passed on to.
    if (watched != (focus ? focus : screen_->window())) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (!takes(key, focus)) return false;
    if (key->key() == Qt::Key_Space) {
        // A held Space plays or pauses once.
        if (!key->isAutoRepeat() && actions_.playPause) actions_.playPause();
    } else if (actions_.seek) {
        actions_.seek(key->key() == Qt::Key_Left ? -10 : 10);
    }
    return true;
}
