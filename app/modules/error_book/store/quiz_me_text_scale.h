#pragma once
#include <QString>

// The Quiz-Me player's text scale: kept under "eb_quiz_text_size", between 85 % and 140 % in
// steps of 5 %, sizing the stem, the options and the "why" text.
namespace quiz_me_text_scale {
inline constexpr double kMin = 0.85;
inline constexpr double kMax = 1.4;
inline constexpr double kStep = 0.05;
inline constexpr const char* kPrefsKey = "eb_quiz_text_size";

// The scale after a step, held inside the bounds.
double bumped(double scale, double step);
// "105%".
QString percent(double scale);
}  // namespace quiz_me_text_scale
