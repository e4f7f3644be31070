/*
 * Keeps at most one sending loop alive: save() overwrites the waiting position and starts drain()
 * only when no loop runs, and a running loop picks that position up after its current send.
 */
#include "app/modules/error_book/store/review_position_saver.h"

#include "app/core/task_starter.h"

ReviewPositionSaver::ReviewPositionSaver(ReviewProgressApi api, QObject* parent) : QObject(parent), api_(std::move(api)) {}

void ReviewPositionSaver::save(ReviewProgressApi::Position position) {
    pending_ = std::move(position);
    if (!inFlight_) startTask(QStringLiteral("review position save"), drain());
}

QCoro::Task<void> ReviewPositionSaver::drain() {
    QPointer<ReviewPositionSaver> self(this);
    inFlight_ = true;
    while (self && self->pending_) {
        const ReviewProgressApi::Position next = *self->pending_;
        // Emptied before the send, so a position saved during the wait is kept for the next round
        // instead of being wiped after it.
        self->pending_.reset();
        auto send = self->api_.savePosition(next);
        co_await std::move(send);
    }
    // The saver can be destroyed during the wait; `self` is then null and no member may be
    // touched.
    if (!self) co_return;
    inFlight_ = false;
    emit idle();
}
