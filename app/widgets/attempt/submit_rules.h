#pragma once
#include "app/core/app_export.h"
#include <QString>

// The rules of the submit confirmation: how strongly to warn, and its texts.
namespace submit_rules {

enum class Mode { exam, section, mock };
enum class Severity { neutral, warning, danger };

// Time up, no questions, or under 5 % of the time left: neutral. Otherwise under a quarter
// answered with more than 30 % of the time left: danger; under three quarters: warning.
APP_EXPORT Severity severity(int answered, int total, int remainingSeconds, int totalSeconds, bool timeUp);
APP_EXPORT QString title(Mode mode, const QString& sectionLabel, bool timeUp);
// The banner under the title (empty for neutral).
APP_EXPORT QString banner(Severity severity, int answered, int total);
// "1h 2m", "1m 1s", "59s"; negative counts as "0s".
APP_EXPORT QString formatTime(int seconds);
// The time line: an optional section prefix, then "time expired" or the remaining time.
APP_EXPORT QString timeLine(Mode mode, const QString& sectionLabel, bool hasLabel, int remainingSeconds, bool timeUp);
// Unanswered = total − answered, clamped to 0 … total.
APP_EXPORT int unanswered(int answered, int total);

}  // namespace submit_rules
