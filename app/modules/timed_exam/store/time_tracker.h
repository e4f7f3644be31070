#pragma once
#include <QString>
#include <stdexcept>

// The time a student spends on one question, added to the time carried over from earlier
// visits. Callers keep one tracker per shown question: made from the question's saved time (or
// "00:00:00"), started when the question is shown, read while it stays, stopped when it is left.
// The stopwatch runs on the app's monotonic clock, so a wall clock set back never shortens it.
class TimeTracker {
public:
    // A carried time that is not three ":"-separated integers at its start.
    class FormatError : public std::invalid_argument {
    public:
        explicit FormatError(const QString& text);
    };

    // Throws FormatError for fewer than three parts or a first three that are not all integers;
    // parts after the third are ignored.
    explicit TimeTracker(const QString& carried = QStringLiteral("00:00:00"));

    // Starts the stopwatch, or resumes it keeping the time already measured; nothing while running.
    void start();
    // Stops the stopwatch and reads.
    QString stop();
    // Carried time plus the stopwatch as "HH:MM:SS", without stopping.
    QString getCurrentTime() const;
    // Back to zero, stopped: carried time and stopwatch both cleared.
    void dispose();

    bool isRunning() const { return runningSinceMs_ >= 0; }
    qint64 elapsedMs() const;

private:
    qint64 previousMs_ = 0;
    qint64 measuredMs_ = 0;       // stopwatch time of earlier runs
    qint64 runningSinceMs_ = -1;  // monotonic start of the current run, -1 when stopped
};
