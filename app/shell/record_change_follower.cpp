/*
 * Reloads a page after recorded activity: at once if it is visible and asked for that, otherwise
 * on its next show event if it was hidden.
 */
#include "app/shell/record_change_follower.h"

#include <QEvent>

#include "app/services/progress/student_activity.h"

RecordChangeFollower::RecordChangeFollower(QWidget* page, std::function<void()> reload, WhileShown whileShown)
    : QObject(page), page_(page), reload_(std::move(reload)) {
    StudentActivity::follow(this, StudentActivity::Kind::activityRecorded, [this, whileShown] {
        if (!page_) return;
        if (!page_->isVisible()) stale_ = true;
        else if (whileShown == WhileShown::readAgain && reload_) reload_();
    });
    page->installEventFilter(this);
}

bool RecordChangeFollower::eventFilter(QObject* watched, QEvent* event) {
    if (watched == page_ && event->type() == QEvent::Show && stale_) {
        // Several changes while hidden cost one reload, since they set the same flag.
        stale_ = false;
        if (reload_) reload_();
    }
    return QObject::eventFilter(watched, event);
}
