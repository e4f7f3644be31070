#pragma once
#include <QList>
#include <QString>
#include <optional>

#include "app/models/custom_test_report_by_category_model.h"

// The figures of the detailed analytics of a custom attempt: ring shares and whether the guess
// ring shows.
namespace custom_report_rings {

struct Shares {
    double incorrect = 0, correct = 0, skipped = 0;  // ring 1, in drawing order
    double correctGuesses = 0, wrongGuesses = 0;     // ring 2
};
// A percent text as a number (not rounded); 0 when absent, unreadable or not finite.
double percentValue(const std::optional<QString>& text);
Shares shares(const std::optional<CustomTestReportByCategoryModel>& r);
// The guess ring shows unless both guess counts are present and 0.
bool showsGuessRing(const std::optional<CustomTestReportByCategoryModel>& r);
// A count as sent ("" when absent).
QString countText(const std::optional<qint64>& n);

}  // namespace custom_report_rings
