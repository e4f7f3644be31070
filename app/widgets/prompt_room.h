#pragma once
#include "app/core/app_export.h"
#include <QCoroTask>

class QWidget;

// Whether the program may put a question or sheet of its own (one the student did not ask for)
// over a window now. One thing stands over the page at a time: nothing the program opens by
// itself comes over a step of a guided tour or over an open dialog or sheet, where it would
// take the keys from the one the student is answering; it waits for its turn instead.
class APP_EXPORT PromptRoom {
public:
    // Whether a tour step stands, or a dialog or sheet is open, in `context`'s window. A toast
    // lets the pointer through and takes no keys: it does not count.
    static bool taken(const QWidget* context);
    // Resolves once nothing stands in the way in `context`'s window (at once when nothing
    // does); false when `context` went first.
    static QCoro::Task<bool> waitForRoom(QWidget* context);
};
