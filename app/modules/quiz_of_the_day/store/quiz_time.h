#pragma once
#include <QDateTime>
#include <QString>
#include <optional>

// The time maths of the quiz of the day: the 24-hour live window that opens at the quiz's start,
// the countdown to its start or end, and the "HH:MM:SS" texts of countdowns and attempt lengths.
namespace quiz_time {

constexpr qint64 kWindowSeconds = 86'400;

// The quiz's ISO-8601 start; a value without a zone is local time. Invalid for anything else.
QDateTime parseStart(const QString& iso);

// The countdown the home shows at `now`: to the start while the window has not opened, else to
// its end. `remainingMs` is negative once the window has ended.
struct Countdown {
    QDateTime target;
    bool toStart = false;
    qint64 remainingMs = 0;
};
Countdown countdownAt(const QDateTime& start, const QDateTime& now);

// Whole hours (not wrapped at 24), minutes and seconds of a span, truncated toward zero. A span
// that has run out (negative) shows as zero, never as negative parts.
struct Parts {
    qint64 hours = 0;
    qint64 minutes = 0;
    qint64 seconds = 0;
};
Parts partsOf(qint64 ms);
// A part as two digits at least ("07", "125").
QString twoDigits(qint64 part);
// "HH:MM:SS" of a span, hours not wrapped ("25:00:00").
QString hms(qint64 ms);
// The seconds of an attempt length as the server sends it: the text split at ':', its first three
// parts whole decimal numbers taken as hours, minutes and seconds. Only those three count, so
// "1:5:0", "0:90:00" and "00:10:00:00" are all lengths; fewer parts, a part that is not plain
// digits (a sign, a word, nothing) or one too long to count in are none. The start sheet and the
// attempt's countdown both read it here, so a length one accepts the other can run.
std::optional<qint64> parseHms(const QString& text);

}  // namespace quiz_time

namespace quiz_time {
// The wire form of an attempt's start and end: local wall-clock time with milliseconds and no
// zone ("2025-03-07T09:05:03.042").
QString wireTime(const QDateTime& at);
// The start and end an attempt begun at `start` is created with: the end is the start plus the
// attempt's length (read by parseHms), whatever is left of the live window. None for a length
// parseHms does not read, or one whose end falls past what the wire form can write (year 9999),
// and then no attempt is created.
struct AttemptTimes {
    QString start;
    QString end;
};
std::optional<AttemptTimes> attemptTimes(const QDateTime& start, const QString& duration);
// A mark as it was sent: a whole number without a decimal point, a fraction in its shortest form.
QString markText(double mark);
}  // namespace quiz_time
