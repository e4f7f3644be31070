/*
 * Adds up time in milliseconds from three parts: the carried time, finished runs and the current
 * run. Stopping moves the current run into the finished ones, so pausing and resuming loses
 * nothing, and reading changes no state.
 */
#include "app/modules/timed_exam/store/time_tracker.h"

#include <QStringList>

#include "app/helpers/clock.h"
#include "app/modules/timed_exam/store/hms_text.h"

TimeTracker::FormatError::FormatError(const QString& text)
    : std::invalid_argument("Invalid carried time: " + text.left(32).toStdString()) {}

TimeTracker::TimeTracker(const QString& carried) {
    const QStringList parts = carried.split(QLatin1Char(':'));
    if (parts.size() < 3) throw FormatError(carried);
    qint64 seconds = 0;
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        const qint64 value = parts[i].toLongLong(&ok);
        if (!ok) throw FormatError(carried);
        // Each part shifts the sum by 60: "01:02:03" goes 1, 62, 3723. Parts have no upper limit,
        // so "00:90:00" reads as 5400 seconds.
        seconds = seconds * 60 + value;
    }
    previousMs_ = seconds * 1000;
}

void TimeTracker::start() {
    // Setting the mark again during a run would lose the time since it began.
    if (!isRunning()) runningSinceMs_ = Clock::monotonicMs();
}

QString TimeTracker::stop() {
    if (isRunning()) {
        measuredMs_ += qMax<qint64>(0, Clock::monotonicMs() - runningSinceMs_);
        runningSinceMs_ = -1;
    }
    return getCurrentTime();
}

qint64 TimeTracker::elapsedMs() const {
    return measuredMs_ + (isRunning() ? qMax<qint64>(0, Clock::monotonicMs() - runningSinceMs_) : 0);
}

QString TimeTracker::getCurrentTime() const { return hms_text::format((previousMs_ + elapsedMs()) / 1000); }

void TimeTracker::dispose() {
    previousMs_ = 0;
    measuredMs_ = 0;
    runningSinceMs_ = -1;
}
