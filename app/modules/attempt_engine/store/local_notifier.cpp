/*
 * Keeps one daily reminder per id: scheduling arms a timer, and each firing presents the text,
 * moves the moment on a day and arms again until the id is cancelled.
 */
#include "app/modules/attempt_engine/store/local_notifier.h"

#include "app/helpers/clock.h"

void TimerLocalNotifier::schedule(int id, const QDateTime& at, const QString& title, const QString& body) {
    Pending& p = pending_[id];
    p.at = at;
    p.title = title;
    p.body = body;
    arm(id);
}

void TimerLocalNotifier::arm(int id) {
    Pending& p = pending_[id];
    p.timer = std::make_unique<QObject>();
    // A moment already past would give a negative wait: 500 ms late becomes 0 and falls due at
    // once.
    Clock::singleShot(qMax<qint64>(0, p.at.toMSecsSinceEpoch() - Clock::nowMs()), p.timer.get(), [this, id] {
        const auto it = pending_.find(id);
        if (it == pending_.end()) return;
        if (presenter_) presenter_(it->second.title, it->second.body);
        // A daily reminder: the same time tomorrow.
        it->second.at = it->second.at.addDays(1);
        arm(id);
    });
}

std::optional<QDateTime> TimerLocalNotifier::pendingAt(int id) const {
    const auto it = pending_.find(id);
    if (it == pending_.end()) return std::nullopt;
    return it->second.at;
}
