/*
 * Turns the optional percent texts and guess counts of a category report into plain numbers for
 * the rings, with missing data read as 0.
 */
#include "app/modules/custom_tests/store/custom_report_rings.h"

#include <cmath>

namespace custom_report_rings {

double percentValue(const std::optional<QString>& text) {
    if (!text) return 0;
    bool ok = false;
    const double v = text->trimmed().toDouble(&ok);
    return ok && std::isfinite(v) ? v : 0;
}

Shares shares(const std::optional<CustomTestReportByCategoryModel>& r) {
    Shares s;
    if (!r) return s;
    s.incorrect = percentValue(r->incorrectAnswersPercentage);
    s.correct = percentValue(r->correctAnswersPercentage);
    s.skipped = percentValue(r->skippedAnswersPercentage);
    // Ring 2 is fed raw counts, not percentages.
    s.correctGuesses = double(r->correctGuessCount.value_or(0));
    s.wrongGuesses = double(r->wrongGuessCount.value_or(0));
    return s;
}

bool showsGuessRing(const std::optional<CustomTestReportByCategoryModel>& r) {
    // With no report at all the ring still shows.
    if (!r) return true;
    return !(r->correctGuessCount && *r->correctGuessCount == 0 && r->wrongGuessCount && *r->wrongGuessCount == 0);
}

QString countText(const std::optional<qint64>& n) { return n ? QString::number(*n) : QString(); }

}  // namespace custom_report_rings
