/*
 * Watches the whole application's mouse events and turns a fast sideways drag inside one widget
 * into a swipe signal. A left press starts a list of timed positions, moves add to it, and the
 * release hands it to directionOf(). Only a recognised swipe swallows its release; other events go
 * on to their widgets.
 */
#include "app/modules/timed_exam/view/question_swipe.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>
#include <cmath>

#include "app/helpers/clock.h"

namespace {
namespace question_swipe_detail {
constexpr qint64 kWindowMs = 100;
constexpr double kMinDistance = 24;  // a click that wobbles is not a swipe
}  // namespace question_swipe_detail
}  // namespace

// The filter sits on the application because child widgets receive the mouse events before the
// area does.
QuestionSwipe::QuestionSwipe(QWidget* area) : QObject(area), area_(area) { qApp->installEventFilter(this); }

QuestionSwipe::Direction QuestionSwipe::directionOf(const QList<Sample>& samples) {
    using namespace question_swipe_detail;
    if (samples.size() < 2) return Direction::none;
    const Sample& last = samples.last();
    const QPointF travel = last.pos - samples.first().pos;
    // The whole drag must cover 24 pixels sideways and at least as much sideways as up or down.
    if (std::abs(travel.x()) < kMinDistance || std::abs(travel.x()) < std::abs(travel.y())) return Direction::none;
    // The speed at the end of the drag: over the samples of its last 100 ms.
    int from = int(samples.size()) - 2;
    while (from > 0 && last.ms - samples[from - 1].ms <= kWindowMs) --from;
    // The sample before the release always counts, even when older than 100 ms; 60 pixels in 100
    // ms make a speed of 600.
    const qint64 dt = last.ms - samples[from].ms;
    if (dt <= 0) return Direction::none;
    const double speed = (last.pos.x() - samples[from].pos.x()) * 1000.0 / double(dt);
    if (std::abs(speed) <= kMinSpeed) return Direction::none;
    return speed < 0 ? Direction::next : Direction::previous;
}

bool QuestionSwipe::inArea(QObject* watched) const {
    auto* w = qobject_cast<QWidget*>(watched);
    return w && area_ && area_->isVisible() && (w == area_ || area_->isAncestorOf(w));
}

bool QuestionSwipe::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease) return false;
    if (!inArea(watched)) return false;
    auto* mouse = static_cast<QMouseEvent*>(event);
    // Global positions stay comparable when the events come from different child widgets.
    const Sample sample{Clock::nowMs(), mouse->globalPosition()};
    if (type == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton) {
        samples_ = {sample};
        tracking_ = true;
        return false;
    }
    if (!tracking_) return false;
    if (type == QEvent::MouseMove) {
        // A move that a child ignores is offered to its parents and passes here again; the repeat
        // is dropped.
        if (samples_.isEmpty() || samples_.last().ms != sample.ms || samples_.last().pos != sample.pos) samples_ << sample;
        return false;
    }
    tracking_ = false;
    samples_ << sample;
    const Direction direction = directionOf(samples_);
    samples_.clear();
    if (direction == Direction::none) return false;
    emit swiped(direction == Direction::next);
    // The release ends the swipe; the option under it is not chosen as well.
    return true;
}
