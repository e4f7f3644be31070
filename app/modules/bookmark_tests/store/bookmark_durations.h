#pragma once
#include <QDateTime>
#include <QString>
#include <optional>

// The duration texts a bookmark or custom test travels with: "HH:MM:SS" from the bookmark
// modules, plain minutes ("30") from several custom-module openers, and shorter forms typed by
// hand ("1:30", ":15", "2:").
namespace bookmark_durations {

// Minutes as "HH:MM:00", hours padded to two digits and never cut (6000 gives "100:00:00").
QString convertMinutesToHHMMSS(qint64 minutes);

// The practice length: hours and minutes of a ":" text (seconds ignored), or a plain number of
// minutes; 30 when that is not a number or not above 0.
int practiceMinutes(const QString& duration);

// The timed attempt's length in minutes: hours and minutes of a ":" text (a missing part is 0,
// seconds ignored) or a plain number of minutes; none when nothing reads as a positive length.
std::optional<int> timedMinutes(const QString& duration);

// What a timed start reads of a duration, before anything of an attempt is made: the minutes and
// the exam clock's text it runs on, or why it can't run. Parts are read as timedMinutes reads
// them (a missing part counts 0), but a part that is not a whole number makes the text
// unreadable rather than 0, a negative part is refused as negative, and a clock longer than the
// exam clock runs (99:59:59) as too long. A zero length is a length: the exam times up at once.
struct TimedLength {
    std::optional<int> minutes;
    QString clockText;  // "HH:MM:SS", set with minutes
    QString refusal;    // set when minutes is not
};
TimedLength timedLength(const QString& duration);
inline const QString kNoTimeSet = QStringLiteral("This test has no time set, so it cannot start.");
inline const QString kNegativeTime = QStringLiteral("This test's time limit is negative, so it can't be started.");
inline const QString kUnreadableTime = QStringLiteral("This test's time limit can't be read, so it can't be started.");
inline const QString kTooLongTime =
    QStringLiteral("This test's time limit is longer than the exam clock can run (99:59:59), so it can't be started.");

// The "HH:MM:SS" text the timed exam screen runs on for `minutes`, keeping the seconds of a text
// that already had three parts.
QString examTimeText(const QString& duration, int minutes);

// A local time as the server reads start and end times: year-month-dayThh:mm:ss.zzz, no zone.
QString localIso(const QDateTime& at);

}  // namespace bookmark_durations

namespace bookmark_durations {

// An attempt's time "HH:MM:SS" as "12 mins 5 secs" (seconds alone under a minute), "-" for an
// empty or malformed text.
QString timeTakenText(const QString& hms);

}  // namespace bookmark_durations
