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
