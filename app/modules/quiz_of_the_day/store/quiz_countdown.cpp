#include "app/modules/quiz_of_the_day/store/quiz_countdown.h"

#include "app/helpers/clock.h"

QuizCountdown::QuizCountdown(QObject* parent) : QObject(parent) {}

void QuizCountdown::setup(const QDateTime& start) {
    ++generation_;
    set_ = start.isValid();
    start_ = start;
    if (!set_) return;
    countdown_ = quiz_time::countdownAt(start_, Clock::now());
    emit remainingChanged(remainingMs());
    scheduleTick();
}

void QuizCountdown::stop() { ++generation_; }

void QuizCountdown::scheduleTick() {
    const quint64 generation = generation_;
    Clock::singleShot(1000, this, [this, generation] {
        if (generation == generation_) tick();
    });
}

void QuizCountdown::tick() {
    countdown_.remainingMs = Clock::now().msecsTo(countdown_.target);
    emit remainingChanged(remainingMs());
    if (countdown_.remainingMs / 1000 > 0) return scheduleTick();
    if (!countdown_.toStart) return;
    // The owner sets up the next countdown from the quiz it holds now: a reload meanwhile may
    // have moved the start, and the countdown to the end must follow that quiz, not this one.
    emit windowOpened();
}
