#pragma once
#include <QDateTime>
#include <QObject>

#include "app/modules/quiz_of_the_day/store/quiz_time.h"

// The home's running countdown: to the window's start, then to its end. It ticks once a second on
// the app clock and reads the time left from the clock on every tick, so a slow tick never makes
// it drift. When the countdown to the start runs out it stops and says so, and its owner sets up
// the next one (to the end) from the quiz it holds then; the one to the end stands at zero.
class QuizCountdown : public QObject {
    Q_OBJECT
public:
    explicit QuizCountdown(QObject* parent = nullptr);

    // Starts counting for a quiz opening at `start` (invalid: nothing runs).
    void setup(const QDateTime& start);
    void stop();

    bool isSet() const { return set_; }
    bool toStart() const { return countdown_.toStart; }
    // Never below zero.
    qint64 remainingMs() const { return countdown_.remainingMs > 0 ? countdown_.remainingMs : 0; }

signals:
    void remainingChanged(qint64 remainingMs);
    // The countdown to the start ran out and stopped: the home sets up the next countdown from
    // the quiz it holds now and chooses its state again.
    void windowOpened();

private:
    void scheduleTick();
    void tick();

    QDateTime start_;
    quiz_time::Countdown countdown_;
    bool set_ = false;
    quint64 generation_ = 0;  // a stopped or replaced countdown's pending tick does nothing
};
