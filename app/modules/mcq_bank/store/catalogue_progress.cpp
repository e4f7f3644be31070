/*
 * Turns attempt flags and question counts into the labels, icons, tones and bar fill of catalogue
 * items. The functions are independent and keep no state.
 */
#include "app/modules/mcq_bank/store/catalogue_progress.h"

#include <algorithm>

namespace catalogue_progress {

// The attempt flag is tested first, so a completed flag without it still reads "Not Started".
ItemStatus itemStatus(std::optional<bool> isAttempt, std::optional<bool> isCompleted) {
    if (!isAttempt.value_or(false)) return {QStringLiteral("Not Started"), QStringLiteral("cancel"), false};
    if (isCompleted.value_or(false)) return {QStringLiteral("Completed"), QStringLiteral("check_circle"), true};
    return {QStringLiteral("In progress"), QStringLiteral("timelapse"), true};
}

// The total is tested before the division; 40 of 50 gives 0.8 and reads "Strong".
McqProgressStatus McqProgressStatus::from(qint64 practised, qint64 total) {
    if (total < 1) return {QStringLiteral("New"), Tone::muted};
    if (practised < 1) return {QStringLiteral("Not started"), Tone::muted};
    const double ratio = double(practised) / double(total);
    if (ratio >= 0.8) return {QStringLiteral("Strong"), Tone::success};
    if (ratio >= 0.5) return {QStringLiteral("Practising"), Tone::accent};
    return {QStringLiteral("Learning"), Tone::warning};
}

double progressValue(qint64 practised, qint64 total) {
    if (total <= 0) return 0;
    return std::clamp(double(practised) / double(total), 0.0, 1.0);
}

}  // namespace catalogue_progress
