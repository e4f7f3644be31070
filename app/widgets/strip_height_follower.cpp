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
    // A card whose text wraps (a larger text size) is taller than its size hint says: the row
    // is as tall as its cards are at the width the area lays it out at, or the area would cut
    // their tops or their buttons, and scroll them up and down as the keys reach a button.
    int row = strip_->sizeHint().height();
    if (strip_->hasHeightForWidth()) {
        const int width = std::max(area_->viewport()->width(), strip_->minimumSizeHint().width());
        row = std::max(row, strip_->heightForWidth(width));
    }
    const int h = std::max(least_, row + extra_);
    if (area_->height() != h || area_->minimumHeight() != h) area_->setFixedHeight(h);
}
