/*
 * Folds repeated requests into one queued call; pending_ clears before the work runs, so a request
 * made inside it queues another.
 */
#include "app/widgets/attempt/once_per_turn.h"

OncePerTurn::OncePerTurn(std::function<void()> work, QObject* parent) : QObject(parent), work_(std::move(work)) {}

void OncePerTurn::request() {
    if (pending_) return;
    pending_ = true;
    QMetaObject::invokeMethod(this, [this] {
        pending_ = false;
        if (work_) work_();
    }, Qt::QueuedConnection);
}
