#pragma once
#include <QDateTime>
#include <QString>
#include <optional>

// How the mock catalogue writes times and spans. Two countdown styles exist on purpose: the
// schedule card pads the seconds of a minute-long span ("5m 07s") so the text does not jump
// while it ticks, the exam header's pill drops zero parts ("5m").
namespace mock_time_text {

// Schedule card countdown: "1d 3h", "2h 5m", "5m 07s", "59s"; a negative span reads as 0s.
QString scheduleCountdown(qint64 ms);
// Exam header pill: "3d 4h", "2h 15m", "5m 9s", "42s".
QString remaining(qint64 ms);
// Local wall clock, "Mar 7, 20:05".
QString wallClock(const QDateTime& at);
// The same, with the year when it is not the year of `now`, "Dec 31 2030, 23:59": a window that
// closes years away must not read as closing tonight beside its countdown.
QString wallClock(const QDateTime& at, const QDateTime& now);
// Local weekday and 12-hour time, "Sat 8:05 PM".
QString wallClockShort(const QDateTime& at);
// Local day, month and 24-hour time, "7 Mar 20:05".
QString dayMonthTime(const QDateTime& at);
// The fields of the time as it was written (no conversion to local time), "5 Mar · 6:30 PM".
QString glance(const QDateTime& at);
// "HH:MM:SS" as "3h 30m", "45m", "2h", "45s"; any other text (negative, a bare number) says the
// limit can't be read; a blank text gives an empty one.
QString humanDuration(const QString& hhmmss);
// An attempt window's time: ISO-8601, or with a space in place of the "T"; none when neither.
std::optional<QDateTime> parseAttemptTime(const QString& text);

}  // namespace mock_time_text
