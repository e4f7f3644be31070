#pragma once
#include "app/core/app_export.h"
// Times as the models carry them: ISO-8601 text from the server (with or without a zone, with
// or without milliseconds) and the live-class form "d MMM, h:mm a" (for example "5 Mar, 6:30 PM").
// Every parsed time comes back in the local time zone, so screens can show it as is.
#include <QDateTime>
#include <QString>
#include <optional>

namespace model_time {

// An ISO-8601 date or date-time: "2024-03-05", "2024-03-05T18:30", "2024-03-05T18:30:00",
// "2024-03-05 18:30:00", with optional fraction and zone ("Z", "+05:30", "+0530").
// A text without a zone is a local time. Nullopt when the text is not such a time.
APP_EXPORT std::optional<QDateTime> parseIso(const QString& text);

// The wider ISO-8601 grammar of the lenient readers: a year of four to six digits (optionally
// signed), month and day with or without dashes; optionally "T" or a space and hours, hours and
// minutes, or hours, minutes and seconds (colons optional) with a fraction after "." or ",";
// optionally "Z" or a numeric offset. A zoned text gives that instant as a UTC time, an unzoned one
// a local time; out-of-range fields roll over (month 13 is January of the next year). Nullopt when
// the text does not have this shape ("20240305" reads, a 13-digit timestamp does not).
APP_EXPORT std::optional<QDateTime> parseIsoLenient(const QString& text);

// "2024-03-05T13:00:00.000Z": UTC with milliseconds, the form the server stores.
APP_EXPORT QString toIsoUtc(const QDateTime& time);
// "2024-03-05T18:30:00": local time without a zone.
APP_EXPORT QString toIsoLocal(const QDateTime& time);
// "2024-03-05T18:30:00+05:30": local time with its offset.
APP_EXPORT QString toIsoWithOffset(const QDateTime& time);

// The live-class form "d MMM, h:mm a" in the local time zone. The text carries no year, so the
// time gets kDefaultYear, as date formatters do by default. English month names and AM/PM.
inline constexpr int kDefaultYear = 1970;
APP_EXPORT std::optional<QDateTime> parseLiveClassTime(const QString& text);
APP_EXPORT QString formatLiveClassTime(const QDateTime& time);

// A live class's start: ISO-8601 first, then the live-class form; nullopt for an empty text or
// one that neither reads.
APP_EXPORT std::optional<QDateTime> parseStartTime(const QString& text);

}  // namespace model_time
