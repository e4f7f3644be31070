/*
 * Translates a key press into one exam action, or none, and leaves carrying it out to the caller.
 */
#include "app/widgets/attempt/exam_key_map.h"

#include <QKeyEvent>

std::optional<ExamKeyIntent> ExamKeyIntent::from(const QKeyEvent& event, int questionCount) {
    // macOS sets the keypad modifier on arrow keys, so it must not count here.
    const Qt::KeyboardModifiers mods = event.modifiers() & ~Qt::KeypadModifier;
    if (mods != Qt::NoModifier) return std::nullopt;
    const int key = event.key();
    switch (key) {
    case Qt::Key_Right: return ExamKeyIntent{Kind::next};
    case Qt::Key_Left: return ExamKeyIntent{Kind::previous};
    case Qt::Key_A: case Qt::Key_B: case Qt::Key_C: case Qt::Key_D:
        return ExamKeyIntent{Kind::selectOption, key - Qt::Key_A};
    case Qt::Key_R: return ExamKeyIntent{Kind::toggleReview};
    case Qt::Key_G: return ExamKeyIntent{Kind::toggleGuess};
    default: break;
    }
    // Digits of the main row only: keypad digits carry the keypad modifier.
    if (key >= Qt::Key_1 && key <= Qt::Key_9 && !(event.modifiers() & Qt::KeypadModifier)) {
        // With 5 questions the 5 key gives index 4; the 6 key gives index 5 and so no intent.
        const int index = key - Qt::Key_1;
        if (index < questionCount) return ExamKeyIntent{Kind::jump, index};
    }
    return std::nullopt;
}
