#pragma once
#include <optional>

#include <QString>

#include "app/core/app_export.h"

// A paper's time limit as the server sends it ("HH:MM:SS") and the short texts every page shows
// of it. One reading for all of them, so the catalogue, the briefing and the exam agree on what
// a limit is and none of them wraps a huge one into a negative number.
class APP_EXPORT ExamDuration {
public:
    // The seconds of "HH:MM:SS": three whole numbers, none negative (the hours may run past 99);
    // nothing for any other text ("-01:00:00", "900", "ab:01:00").
    static std::optional<qint64> limitSeconds(const QString& timeText);
    // A span in whole seconds: "45s" under a minute, "15m", "1h", "1h 5m" (seconds past the
    // first minute are dropped); a negative span reads "0s".
    static QString spanText(qint64 seconds);
    // The short text of a limit: spanText of a readable one, kUnreadable of any other, and
    // nothing for a blank one.
    static QString limitText(const QString& timeText);
    static inline const QString kUnreadable = QStringLiteral("time limit can't be read");
    // What a start of such a paper says, before anything of an attempt is made.
    static inline const QString kCannotStart =
        QStringLiteral("This paper's time limit can't be read, so it can't be started. Go back and try again later.");
};
