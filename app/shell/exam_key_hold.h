#pragma once
#include "app/core/app_export.h"

// While a timed attempt runs (a timed test, a Grand Mock, a sectional or a live mock: the exam
// mode), the window's keys that would put another page over it stay still. Search, a tab or the
// drawer can reach a flashcard, a note or a bookmark that shows the answer of the question on
// screen while the clock runs; a practice sets no exam mode, so its keys act as everywhere. The
// exam's own keys and the shortcuts help still answer.
namespace exam_key_hold {

// True while the keys that open pages must do nothing.
APP_EXPORT bool holds();

}  // namespace exam_key_hold
