#include "app/modules/timed_exam/store/countdown_timer.h"

#include <QStringList>

#include "app/helpers/clock.h"
#include "app/modules/timed_exam/store/hms_text.h"

CountdownTimer::CountdownTimer(const QString& duration, QObject* parent) : QObject(parent) {
    initialMs_ = parseTimeString(duration) * 1000;
    remainingMs_ = initialMs_;
    setTimeText(formatDuration(initialMs_));
}

CountdownTimer::~CountdownTimer() = default;

qint64 CountdownTimer::parseTimeString(const QString& text) {
    const QStringList parts = text.split(QLatin1Char(':'));
    // Exactly hours, minutes and seconds: "10:00" could mean ten hours or ten minutes, and
    // guessing wrong would give the student the wrong exam time.
    if (parts.size() != 3) throw TimeFormatError();
    qint64 seconds = 0;
    for (const QString& part : parts) seconds = seconds * 60 + part.trimmed().toLongLong();  // not a number: 0
    return qMax<qint64>(0, seconds);
}

QString CountdownTimer::formatDuration(qint64 ms) { return hms_text::format(ms / 1000); }

void CountdownTimer::start(std::function<void()> onComplete) {
    ticker_.stop();
    held_ = false;
    startMs_ = Clock::nowMs();
    isRunning_ = true;
    startTicker(std::move(onComplete));
}

void CountdownTimer::pause() { ticker_.stop(); }

void CountdownTimer::resume(std::function<void()> onComplete) {
    if (!isRunning_) return;
    // Held, it stays held: only the release lets the time run again.
    if (held_) {
        onComplete_ = std::move(onComplete);
        return;
    }
    updateRemainingTime();
    if (remainingMs_ / 1000 >= 1) {
        startTicker(std::move(onComplete));
        return;
    }
    ticker_.stop();
    isRunning_ = false;
    if (onComplete) onComplete();
}

void CountdownTimer::hold() {
    if (!isRunning_ || held_) return;
    updateRemainingTime();
    ticker_.stop();
    held_ = true;
}

void CountdownTimer::release() {
    if (!held_) return;
    held_ = false;
    if (!isRunning_) return;
    // The start moves on by the time held, so the time left goes on from where it stood.
    startMs_ = Clock::nowMs() - (initialMs_ - remainingMs_);
    startTicker(onComplete_);
}

void CountdownTimer::stop() {
    ticker_.stop();
    isRunning_ = false;
    held_ = false;
    startMs_.reset();
}

QString CountdownTimer::getCurrentTime() {
    if (isRunning_ && startMs_ && !held_) updateRemainingTime();
    return formatDuration(remainingMs_);
}

void CountdownTimer::dispose() {
    ticker_.stop();
    disposed_ = true;
}

void CountdownTimer::updateRemainingTime() {
    if (!startMs_) return;
    remainingMs_ = qMax<qint64>(0, initialMs_ - (Clock::nowMs() - *startMs_));
    setTimeText(formatDuration(remainingMs_));
}

void CountdownTimer::startTicker(std::function<void()> onComplete) {
    onComplete_ = onComplete;
    // On the shared second beat: the attempt's own clock ticks beside this one, and one wake-up a
    // second serves both. Each tick reads the time afresh, so the beat's phase costs nothing.
    ticker_.startOnBeat(1000, [this, onComplete = std::move(onComplete)] {
        updateRemainingTime();
        if (remainingMs_ / 1000 >= 1) return;
        ticker_.stop();
        isRunning_ = false;
        // Copied: the callback may restart this countdown, which replaces the tick holding it.
        const auto complete = onComplete;
        if (complete) complete();
    });
}

void CountdownTimer::setTimeText(const QString& text) {
    if (disposed_ || text == timeText_) return;
    timeText_ = text;
    emit timeTextChanged(timeText_);
}
