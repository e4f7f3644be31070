#include "app/modules/attempt_engine/view/stored_sessions_follower.h"

#include <QEvent>

#include "app/modules/attempt_engine/store/mcq_session_persistence.h"

StoredSessionsFollower::StoredSessionsFollower(McqSessionPersistence& sessions, QWidget* view, std::function<void()> reload)
    : QObject(view), view_(view), reload_(std::move(reload)) {
    connect(&sessions, &McqSessionPersistence::storedChanged, this, &StoredSessionsFollower::storedChanged);
    view->installEventFilter(this);
}

void StoredSessionsFollower::storedChanged() {
    if (!view_) return;
    if (!view_->isVisible()) {
        stale_ = true;
        return;
    }
    stale_ = false;
    if (reload_) reload_();
}

bool StoredSessionsFollower::eventFilter(QObject* watched, QEvent* event) {
    if (watched == view_ && event->type() == QEvent::Show && stale_) {
        stale_ = false;
        if (reload_) reload_();
    }
    return QObject::eventFilter(watched, event);
}
