#pragma once
#include <QDateTime>
#include <QString>
#include <optional>

// The duration and time texts of the mock attempt screens, in one place so the linear screen,
// the practice screen and their dialogs read a paper's "time_duration" the same way.
namespace mock_time_rules {

// Seconds of "H:M:S": the first three ":"-separated parts as integers, later parts ignored;
// none with fewer than three parts or a part that is not an integer.
std::optional<qint64> strictSeconds(const QString& duration);
// Seconds of exactly three ":"-separated parts, a part that is not an integer counting as 0;
// 0 for any other shape.
qint64 lenientSeconds(const QString& duration);
// The practice player's total: the trimmed text split into exactly three integer parts; none
// otherwise (so "90" and "02:00" give none).
std::optional<int> bundleTotalSeconds(const std::optional<QString>& duration);
// The attempt engine's limit for a one-section mock: an "H:M:S" duration as such, else the text
// read as decimal minutes; below one second, 90 s per question.
qint64 engineLimitSeconds(const std::optional<QString>& duration, int questionCount);

// The countdown a staged resume leaves: full minus the time spent (the wall-clock figure, or the
// booked figure when the wall clock is below one second); none when nothing was spent or the
// paper has no duration.
std::optional<qint64> resumeRemaining(qint64 fullSeconds, qint64 wallClockElapsed, qint64 elapsed);
// How often the countdown writes the session's elapsed time: every 5 s in a real attempt, every
// 10 s in practice or when the mode is unknown.
int sessionSavePeriod(const std::optional<bool>& isPracticeExam);

// "HH:MM:SS" of a player's elapsed milliseconds, clamped to 0 … 24 h.
QString elapsedText(qint64 elapsedMs);
// "MM:SS" with the minutes not capped (3725 s read 62:05).
QString minutesSeconds(qint64 seconds);
// A count as at least two digits ("07"); "0" when absent.
QString twoDigits(const std::optional<qint64>& count);
// How long ago `then` was: "just now", "5 mins ago", "1 hour ago", "3 days ago", "2 weeks ago".
QString relativeTime(const QDateTime& then, const QDateTime& now);

}  // namespace mock_time_rules
