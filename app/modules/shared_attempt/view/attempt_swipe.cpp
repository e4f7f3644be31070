/*
 * Tells a horizontal fling from an ordinary drag by recording timed pointer positions between a
 * left press and its release. The press starts the record, moves extend it, and the release hands
 * it to finish(), which picks the stretch to measure and leaves the verdict to directionOf(). A
 * press or move counts only inside the area, while the release ends the drag wherever it is
 * delivered.
 */
#include "app/modules/shared_attempt/view/attempt_swipe.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>
#include <cmath>

#include "app/helpers/clock.h"

AttemptSwipe::AttemptSwipe(QWidget* area, std::function<bool(Direction)> onSwipe)
    : QObject(area), area_(area), onSwipe_(std::move(onSwipe)) {
    qApp->installEventFilter(this);
}

// Equal movement on both axes does not count as horizontal, and a time of zero or less is refused
// before the division. With dx -40, dy 5 and 100 ms the speed is 400, so the answer is next.
AttemptSwipe::Direction AttemptSwipe::directionOf(double dx, double dy, qint64 ms) {
    if (ms <= 0 || std::abs(dx) <= std::abs(dy)) return Direction::none;
    const double speed = std::abs(dx) * 1000.0 / double(ms);
    if (speed < kMinSpeed) return Direction::none;
    return dx < 0 ? Direction::next : Direction::previous;
}

bool AttemptSwipe::inArea(QObject* watched) const {
    auto* w = qobject_cast<QWidget*>(watched);
    return w && area_ && area_->isVisible() && (w == area_ || area_->isAncestorOf(w));
}

bool AttemptSwipe::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton || !inArea(watched)) break;
        tracking_ = true;
        samples_ = {Sample{mouse->globalPosition(), Clock::monotonicMs()}};
        break;
    }
    case QEvent::MouseMove: {
        if (!tracking_ || !inArea(watched)) break;
        const qint64 now = Clock::monotonicMs();
        samples_.append(Sample{static_cast<QMouseEvent*>(event)->globalPosition(), now});
        while (samples_.size() > 2 && now - samples_.at(1).atMs > kSpeedWindowMs) samples_.removeFirst();
        break;
    }
    case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (!tracking_ || mouse->button() != Qt::LeftButton) break;
        samples_.append(Sample{mouse->globalPosition(), Clock::monotonicMs()});
        // A release is delivered to the pressed widget and its parents: one fling, one move.
        const Direction d = finish();
        return d != Direction::none && onSwipe_ && onSwipe_(d);
    }
    default: break;
    }
    return false;
}

AttemptSwipe::Direction AttemptSwipe::finish() {
    tracking_ = false;
    const QList<Sample> samples = std::exchange(samples_, {});
    if (samples.size() < 2) return Direction::none;
    // The speed over the last stretch of the drag: from the oldest sample inside the window.
    const Sample& last = samples.last();
    Sample from = samples.first();
    for (const Sample& s : samples)
        if (last.atMs - s.atMs <= kSpeedWindowMs) {
            from = s;
            break;
        }
    // The last sample itself passes the window test, so after a pause the search can stop at it;
    // the sample before it then supplies the time span. A pointer held still for 400 ms gives no
    // movement and no fling.
    if (from.atMs == last.atMs && samples.size() >= 2) from = samples.at(samples.size() - 2);
    const QPointF delta = last.pos - from.pos;
    return directionOf(delta.x(), delta.y(), last.atMs - from.atMs);
}
