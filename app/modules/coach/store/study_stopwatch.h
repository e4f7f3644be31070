#pragma once
#include <QString>
#include <QtGlobal>
#include <optional>

// The Lite study timer's clock: the time studied is always worked out from the wall clock (the
// ticker only redraws), with every pause left out.
class StudyStopwatch {
public:
    explicit StudyStopwatch(qint64 startedAtMs) : startedAt_(startedAtMs) {}

    qint64 startedAtMs() const { return startedAt_; }
    bool paused() const { return pausedAt_.has_value(); }
    // Milliseconds studied at `nowMs`: frozen while paused, never negative.
    qint64 elapsedMs(qint64 nowMs) const;
    // Pauses when running, resumes (adding the pause to the paused total) when paused.
    void toggle(qint64 nowMs);
    // Whole minutes studied, rounded down (59 s gives 0).
    qint64 minutes(qint64 nowMs) const { return elapsedMs(nowMs) / 60'000; }

    // "MM:SS" under an hour, "HH:MM:SS" from an hour on.
    static QString format(qint64 ms);
    static QString activityLabel(const QString& type);

private:
    qint64 startedAt_;
    qint64 pausedTotal_ = 0;
    std::optional<qint64> pausedAt_;
};
