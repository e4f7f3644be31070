#pragma once
#include "app/core/app_export.h"
#include <QDateTime>
#include <QString>
#include <optional>

// A moment as the attempt records keep it: microseconds since the Unix epoch, and whether it
// was read as a UTC time. Our own moments are local wall-clock times (from Clock) written
// without a zone; a stored text with a zone comes back as UTC and is written back with "Z".
// Writing and reading a moment gives it back to the microsecond, which QDateTime cannot.
class APP_EXPORT IsoInstant {
public:
    IsoInstant() = default;
    static IsoInstant fromMs(qint64 msSinceEpoch, bool utc = false) { return IsoInstant(msSinceEpoch * 1000, utc); }
    static IsoInstant fromMicros(qint64 microsSinceEpoch, bool utc = false) { return IsoInstant(microsSinceEpoch, utc); }
    static IsoInstant fromDateTime(const QDateTime& time);
    // Now, as a local time, from the app clock.
    static IsoInstant now();

    // Any ISO-8601 date or date-time: a four- to six-digit year, month and day (dashes optional),
    // optionally "T" or a space and hours[:minutes[:seconds[.fraction]]], optionally "Z" or an
    // offset. A zoned text gives a UTC moment, an unzoned one a local moment. Nothing for any
    // other text.
    static std::optional<IsoInstant> parse(const QString& text);

    // "2024-03-05T18:30:00.250", with three more digits when the microseconds are not zero, and
    // "Z" at the end for a UTC moment.
    QString toIso() const;

    qint64 micros() const { return micros_; }
    qint64 ms() const { return micros_ >= 0 ? micros_ / 1000 : -((-micros_ + 999) / 1000); }
    bool isUtc() const { return utc_; }
    QDateTime toDateTime() const;

    // Whole seconds from this moment to `later` (the fraction dropped; negative when `later` is
    // earlier).
    qint64 secondsUntil(const IsoInstant& later) const { return (later.micros_ - micros_) / 1'000'000; }

    bool operator==(const IsoInstant& other) const { return micros_ == other.micros_ && utc_ == other.utc_; }
    bool operator!=(const IsoInstant& other) const { return !(*this == other); }

private:
    IsoInstant(qint64 micros, bool utc) : micros_(micros), utc_(utc) {}
    qint64 micros_ = 0;
    bool utc_ = false;
};
