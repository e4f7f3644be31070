#pragma once
#include "app/core/app_export.h"
#include <QColor>
#include <QString>

// The look rules of the exam header's timer chip and section progress.
namespace exam_timer_rules {

enum class Tone { normal, warn, urgent, critical };

// above 300 s normal, 121…300 warn, 61…120 urgent, 60 or less critical.
APP_EXPORT Tone toneFor(qint64 remainingSeconds);
// Whole minutes (not wrapped at an hour) and seconds, two digits each at least: "62:05".
APP_EXPORT QString formatMmSs(qint64 seconds);
// Pulsing between 1 and 59 seconds, never on the low performance tier.
APP_EXPORT bool pulseWanted(qint64 remainingSeconds, bool lowTier);
// The answered share as a whole percentage, halves away from zero ("13%" for 1 of 8).
APP_EXPORT QString percentText(int answered, int questionCount);
// The section letter of index i: "A", "B", …
APP_EXPORT QString sectionLetter(int index);

}  // namespace exam_timer_rules
