#include "app/widgets/strip_height_follower.h"

#include <QEvent>
#include <QScrollArea>
#include <algorithm>

StripHeightFollower::StripHeightFollower(QScrollArea* area, QWidget* strip, int least, int extra)
    : QObject(area), area_(area), strip_(strip), least_(least), extra_(extra) {
    strip->installEventFilter(this);
    follow();
}

bool StripHeightFollower::eventFilter(QObject* watched, QEvent* event) {
    if (watched == strip_ && (event->type() == QEvent::LayoutRequest || event->type() == QEvent::Show)) follow();
    return false;
}

void StripHeightFollower::follow() {
    const int h = std::max(least_, strip_->sizeHint().height() + extra_);
    if (area_->height() != h || area_->minimumHeight() != h) area_->setFixedHeight(h);
}
