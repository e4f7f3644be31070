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
// the ticking (the screens pause while a dialog is up, and the exam keeps running).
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
    bool disposed_ = false;
    QString timeText_ = QStringLiteral("00:00:00");
    ClockTicker ticker_;
};
