#pragma once
#include <QString>
#include <optional>

#include "app/models/custom_test_report_by_category_model.h"

// The figures of a custom attempt's report as its screens write them.
namespace custom_report_text {

// "mymark" as text, "0" when negative or absent.
QString marks(const std::optional<CustomTestReportByCategoryModel>& r);
QString total(const std::optional<CustomTestReportByCategoryModel>& r);
// "percentage" as its shortest decimal with a point (45 → "45.0"); "0" when negative or NaN.
QString percentage(const std::optional<CustomTestReportByCategoryModel>& r);
// "Attempt N | dd MMM, yyyy" (the date as sent, no zone change; empty date when unreadable).
QString attemptLine(const std::optional<CustomTestReportByCategoryModel>& r);
// A percent text rounded half away from zero ("66.5" → "67"; unreadable → "0").
QString roundAndFormatDouble(const QString& text);

}  // namespace custom_report_text
