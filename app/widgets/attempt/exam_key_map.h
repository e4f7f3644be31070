#pragma once
#include "app/core/app_export.h"
#include <optional>

class QKeyEvent;

// The exam keys: arrows move, A–D pick options, R and G toggle the marks, 1–9 jump. Every key
// acts alone: with Control, Shift, Alt or Meta down nothing happens (the keypad modifier of Num
// Lock does not count).
struct APP_EXPORT ExamKeyIntent {
    enum class Kind { next, previous, selectOption, toggleReview, toggleGuess, jump };
    Kind kind;
    int index = 0;  // option or question index from 0

    // The intent of a key press, or none. Jumps past `questionCount` give none.
    static std::optional<ExamKeyIntent> from(const QKeyEvent& event, int questionCount);
};
