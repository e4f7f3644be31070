/*
 * Announces the student's work to the caches that follow it: a submission signals at once, while
 * general work is merged into one signal on the next event-loop turn.
 */
#include "app/services/progress/student_activity.h"

#include <QTimer>

StudentActivity& StudentActivity::instance() {
    static StudentActivity events;
    return events;
}

void StudentActivity::recordAttemptSubmitted() {
    // Counted before the signal, so a slot reading attemptsSubmitted() sees this submission.
    ++attempts_;
    emit attemptSubmitted();
    recordActivity();
}

void StudentActivity::recordActivity() {
    if (activityPending_) return;
    activityPending_ = true;
    QTimer::singleShot(0, this, [this] {
        // Cleared before the emit, so work recorded by a slot queues another signal.
        activityPending_ = false;
        emit activityRecorded();
    });
}

void StudentActivity::follow(QObject* cache, Kind kind, std::function<void()> drop) {
    StudentActivity& events = instance();
    if (kind == Kind::attemptSubmitted)
        QObject::connect(&events, &StudentActivity::attemptSubmitted, cache, drop);
    else
        QObject::connect(&events, &StudentActivity::activityRecorded, cache, drop);
}
