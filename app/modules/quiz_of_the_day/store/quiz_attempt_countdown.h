#pragma once
#include <QObject>

#include "app/modules/attempt_engine/attempt_engine.h"
#include "app/modules/timed_exam/timed_exam.h"

// The attempt screen's countdown on the app clock: the holder of the time left drops by a second
// on every tick; on the tick that finds less than a second left it stops, closes the holder (its
// last value stays readable) and reports the time-up once. It only paces the student: the server
// clocks the attempt itself and refuses answers after its end.
class QuizAttemptCountdown : public QObject {
    Q_OBJECT
public:
    // `totalSeconds`: the attempt's length; `holder`: the time left to count down.
    QuizAttemptCountdown(qint64 totalSeconds, RemainingTimeHolder holder, QObject* parent = nullptr);

    void start();
    // Ends the countdown without a time-up; the holder is closed.
    void cancel();
    bool running() const { return ticker_.isActive(); }
    qint64 totalSeconds() const { return total_; }
    qint64 remainingSeconds() const { return holder_->seconds(); }
    const RemainingTimeHolder& holder() const { return holder_; }
    // The time spent so far, "HH:MM:SS".
    QString usedText() const;
    // One tick (the ticker calls it; tests may too).
    void tick();

signals:
    void remainingChanged(qint64 seconds);
    void timeUp();

private:
    qint64 total_;
    RemainingTimeHolder holder_;
    ClockTicker ticker_;
};
