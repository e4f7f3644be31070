#pragma once
#include <optional>

#include <QString>

#include "app/core/app_export.h"

// A paper's time limit as the server sends it ("HH:MM:SS") and the short texts every page shows
// of it. One reading for all of them, so the catalogue, the briefing and the exam agree on what
// a limit is and none of them wraps a huge one into a negative number.
class APP_EXPORT ExamDuration {
public:
    // The longest limit the exam's clock can show ("99:59:59"): a longer one would be cut on the
    // clock and overflow the texts counted from it, so it is refused as an unreadable one is.
    static constexpr qint64 kLongestSeconds = 99 * 3600 + 59 * 60 + 59;
    // The seconds of "HH:MM:SS": three whole numbers, none negative, at most kLongestSeconds;
    // nothing for any other text ("-01:00:00", "900", "ab:01:00", "277777777:46:40").
    static std::optional<qint64> limitSeconds(const QString& timeText);
    // Whether the text is a well-formed limit longer than the clock can show.
    static bool tooLong(const QString& timeText);
    // A span in whole seconds: "45s" under a minute, "15m", "1h", "1h 5m" (seconds past the
    // first minute are dropped); a negative span reads "0s".
    static QString spanText(qint64 seconds);
    // The short text of a limit: spanText of a readable one, kTooLong or kUnreadable of any
    // other, and nothing for a blank one.
    static QString limitText(const QString& timeText);
    // What a start of a paper with that limit says when it is refused: kTooLongToStart or
    // kCannotStart; nothing when the limit can run (or is blank).
    static QString startRefusal(const QString& timeText);
    static inline const QString kUnreadable = QStringLiteral("time limit can't be read");
    static inline const QString kTooLong = QStringLiteral("time limit too long to run");
    // What a start of such a paper says, before anything of an attempt is made.
    static inline const QString kCannotStart =
        QStringLiteral("This paper's time limit can't be read, so it can't be started. Go back and try again later.");
    static inline const QString kTooLongToStart =
        QStringLiteral("This paper's time limit is longer than the exam clock can run (99:59:59), so it can't be started. Go back and try again later.");

private:
    // The seconds of a well-formed "HH:MM:SS", however long; nothing for any other text.
    static std::optional<qint64> formedSeconds(const QString& timeText);
};
