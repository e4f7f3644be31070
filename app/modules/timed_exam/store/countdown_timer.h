#pragma once
#include <QObject>
#include <QString>
#include <functional>
#include <optional>
#include <stdexcept>

#include "app/modules/attempt_engine/attempt_engine.h"

// A duration text that is not "HH:MM:SS".
class TimeFormatError : public std::invalid_argument {
public:
    TimeFormatError() : std::invalid_argument("Invalid time format. Use HH:MM:SS.") {}
};

// The exam countdown: parses a duration, ticks once a second on the app clock, publishes the
// time left as "HH:MM:SS" and calls back once when less than a second is left.
//
// Every tick recomputes the time left from the start instant on the wall clock, so late or
// missed ticks never make it drift, and a pause does not stop the exam's time: it only stops
// the ticking (the program in the background, and the exam keeps running). A hold is the one
// true standstill: the time left stays as it was until the release (the screen's guided tour,
// whose seconds are the student's own, not the exam's).
class CountdownTimer : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString timeText READ timeText NOTIFY timeTextChanged)
public:
    // Throws TimeFormatError unless `duration` has exactly three ":"-separated parts; a part that
    // is not a number counts as zero.
    explicit CountdownTimer(const QString& duration, QObject* parent = nullptr);
    ~CountdownTimer() override;

    // Seconds of "HH:MM:SS" (parts have no upper limit); throws TimeFormatError.
    static qint64 parseTimeString(const QString& text);
    // "HH:MM:SS" of whole seconds of `ms`.
    static QString formatDuration(qint64 ms);

    // Starts (or restarts) from the full duration; `onComplete` runs once at expiry.
    void start(std::function<void()> onComplete);
    // Stops the ticking; the clock keeps running against the exam.
    void pause();
    // Continues after a pause, or completes at once when the time ran out meanwhile.
    void resume(std::function<void()> onComplete);
    // Freezes the time left where it is now (no ticking, no time passing) until release().
    void hold();
    // Goes on from the time left at the hold, with the callback the countdown ran with.
    void release();
    bool isHeld() const { return held_; }
    // Ends the countdown without calling back; the last time left stays readable.
    void stop();
    // The time left as "HH:MM:SS", recomputed first while running.
    QString getCurrentTime();
    // Releases the ticker; the time text is no longer published.
    void dispose();

    qint64 initialDurationMs() const { return initialMs_; }
    qint64 remainingMs() const { return remainingMs_; }
    bool isRunning() const { return isRunning_; }
    bool isTicking() const { return ticker_.isActive(); }
    // The published time left: "00:00:00" until the duration is formatted, then at most one
    // change a second.
    QString timeText() const { return timeText_; }

signals:
    void timeTextChanged(const QString& text);

private:
    void updateRemainingTime();
    void startTicker(std::function<void()> onComplete);
    void setTimeText(const QString& text);

    qint64 initialMs_ = 0;
    qint64 remainingMs_ = 0;
    std::optional<qint64> startMs_;
    bool isRunning_ = false;
    bool held_ = false;
    std::function<void()> onComplete_;  // what the running countdown calls at expiry
    bool disposed_ = false;
    QString timeText_ = QStringLiteral("00:00:00");
    ClockTicker ticker_;
};
