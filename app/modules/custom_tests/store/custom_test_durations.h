#pragma once
#include <QString>
#include <optional>

// The duration texts of custom tests: the tests picked in the builder carry "HH:MM:SS", the
// builder sends "HH:MM:00", and the module builder sends plain minutes ("30").
namespace custom_test_durations {

// "H:M:S" (further fields ignored, no field limited to its range) in microseconds; none when
// the text does not start with three integer fields (such a test adds nothing to the total).
std::optional<qint64> parseDuration(const QString& text);
// Microseconds as "HH:MM:SS": hours not wrapped at 24, fractions of a second dropped.
QString formatDuration(qint64 micros);
// The builder's duration ceiling: "HH:MM:SS" in whole minutes (30 seconds or more round up);
// above 180 minutes the test gets one minute per question instead.
int convertDurationToMinutes(const QString& text, int totalQuestions);
// Whole minutes as "HH:MM:00" (hours keep every digit past 99).
QString formatMinutesToTimeString(int minutes);
// The time limit of an attempt in seconds: "HH:MM:SS" (trimmed), or plain minutes ("30");
// none for an empty text or any other form.
std::optional<int> limitSeconds(const QString& text);
// The limit a saved session records: three ":"-separated fields each read leniently (a field
// that is not a number counts 0), else the attempt's own limit, else 0.
qint64 sessionLimitSeconds(const QString& text);
// The time spent on a question as "HH:MM:SS", limited to 0 .. 24 hours.
QString answerTimeText(qint64 elapsedMs);

}  // namespace custom_test_durations
