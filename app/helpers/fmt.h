#pragma once
#include "app/core/app_export.h"
#include <QDateTime>
#include <QString>

// Short labels for counts and times used across the screens.
class APP_EXPORT Fmt {
public:
    // 999 → "999", 1500 → "1.5K", 12 000 → "12K", 2 500 000 → "2.5M", 1e9 → "1.0B"; the unit is
    // chosen before rounding (999 999 → "1000.0K") and the sign is kept.
    static QString compactInt(qint64 n);
    // "Just now", "45s ago", "59m ago", "23h ago", "6d ago", then "d MMM" (this year) or
    // "d MMM yyyy". `now` defaults to the app clock.
    static QString relativeTime(const QDateTime& time);
    static QString relativeTime(const QDateTime& time, const QDateTime& now);
    // A paper's marks as the paper gives them: whole marks without a decimal ("4", "1"), a part
    // mark in its shortest form ("0.25", "0.33"); -0 reads "0".
    static QString marks(double value);
    // Marks with their sign, as the marking scheme names a right and a wrong answer: "+4", "-1",
    // "-0.25"; none is "0".
    static QString signedMarks(double value);
    // A percentage rounded to a whole number, halves away from zero: 66.5 → "67", 0.4 → "0".
    static QString wholePercent(double value);
    // A percentage in its shortest exact form with at least one decimal: 45 → "45.0", 33.333 →
    // "33.333" (the form a score's own percentage keeps where it is shown as sent).
    static QString pointPercent(double value);
    // A count with its noun: (1, "group", "groups") → "1 group", (0 or 2 …) → "0 groups".
    static QString count(qint64 n, const QString& singular, const QString& plural);
};
