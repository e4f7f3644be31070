#pragma once
#include "app/core/app_export.h"
#include <QDateTime>
#include <QString>
#include <QtGlobal>

#include "app/helpers/app_tokens.h"

// Number and time wordings shared by the cards under a solved question. Every rounding here is
// to the nearest and halves away from zero, as a student reading "2.5 s" expects 3 s.
namespace insight_format {

// `value` with no decimals ("42").
APP_EXPORT QString whole(double value);
// `value` with `decimals` decimals, halves away from zero.
APP_EXPORT QString fixed(double value, int decimals);
// A share in percent: no decimals from 10 up, one below 10 (and for a value that is no
// number): 42.3 → "42%", 7.26 → "7.3%", 9.96 → "10.0%".
APP_EXPORT QString share(double percent);
// Milliseconds as whole seconds: "42s" below a minute, else "1m5s" (no padding); 300 → "0s".
APP_EXPORT QString duration(qint64 ms);
// Whole days from `then` to `now` (the difference truncated to days).
APP_EXPORT qint64 daysBetween(const QDateTime& then, const QDateTime& now);
// The local date as "5 Mar".
APP_EXPORT QString shortDate(const QDateTime& when);
// A count with its noun: "1 attempt", "4 attempts".
APP_EXPORT QString counted(qint64 n, const QString& noun);

}  // namespace insight_format

// The text styles of the cards, from the tokens.
namespace insight_style {
APP_EXPORT TextStyle caption(const QObject* c, int weight, const QColor& color, double height = 1.4);
APP_EXPORT TextStyle sized(const QObject* c, double size, int weight, const QColor& color, double height = 1.3);
}  // namespace insight_style
