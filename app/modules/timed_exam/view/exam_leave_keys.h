#pragma once
#include <QKeyEvent>

namespace exam_keys {

// The keys that ask whether to leave a running exam: Escape, and Alt+Left, the desktop's Back.
// Neither steps between questions (the arrows do), and neither leaves without the question.
inline bool isLeaveKey(const QKeyEvent& event) {
    if (event.key() == Qt::Key_Escape) return true;
    const Qt::KeyboardModifiers mods = event.modifiers() & ~Qt::KeypadModifier;
    return event.key() == Qt::Key_Left && mods == Qt::AltModifier;
}

}  // namespace exam_keys
