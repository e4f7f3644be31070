#pragma once
// The shop's ways of writing money, counts and dates.
#include <QDateTime>
#include <QString>
#include <optional>

namespace shop_format {

// Indian digit grouping: the last three digits, then pairs (1,23,45,678); up to three digits as
// they are.
QString formatInr(qint64 value);
// Groups of three from the right (1,234,567), as the older grid cards write prices.
QString formatThousands(qint64 value);
// "₹" followed by the number without grouping.
QString rupees(qint64 value);
// At least two digits (01, 09, 10, 100).
QString twoDigits(qint64 value);
// "5 Mar 2024" from the fields of the date as it was read (no time-zone conversion).
QString shortDate(const QDateTime& date);
// An ISO-8601 text read with its own offset kept; none when it does not parse.
std::optional<QDateTime> readIsoDate(const QString& text);
// The non-blank parts, trimmed, joined by ", ".
QString joinParts(const QStringList& parts);

}  // namespace shop_format
