#pragma once
// The texts of one attempt's report row as every report page writes them, tests and mocks alike
// (offered to other modules through the module's public header).
#include <QDate>
#include <QString>
#include <optional>

#include "app/models/json_kit.h"
#include "app/models/report_by_category_model.h"

namespace mock_report::report_row {

// "Attempt 2 | 05 Mar, 2025" (the date as written, no move to local time; today without one).
QString attemptLine(const std::optional<ReportByCategoryModel>& report, const QDate& today);
// A number as it arrived (12, 12.5); "" when missing.
QString numberText(const std::optional<Json>& number);
// The marks scored: a negative mark reads "0", a missing one "".
QString marksText(const std::optional<ReportByCategoryModel>& report);
// Every rounded percentage of the reports: the nearest whole number, halves away from zero
// (54.5 → 55, -0.5 → -1); not a number or infinite → 0.
qint64 roundHalfAway(double value);
// "65 mins 9 secs" for "01:05:09", "45 secs" under a minute; "-" for an empty text, one without
// three colon-separated parts or with a negative part; "Error parsing time" for a part that is not
// a whole number.
QString timeText(const QString& hhmmss);
// 45 → "45.0", 33.33 → "33.33", missing or unreadable → "0.0", negative or not a number → "0".
QString percentageText(const std::optional<QString>& percentage);

}  // namespace mock_report::report_row
