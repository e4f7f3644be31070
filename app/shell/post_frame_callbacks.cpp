/*
 * Keeps one process-wide list of one-shot callbacks that `frameDrawn` takes and runs in order.
 */
#include "app/shell/post_frame_callbacks.h"

namespace {
QList<std::function<void()>>& queue() {
    static QList<std::function<void()>> callbacks;
    return callbacks;
}
}  // namespace

void PostFrameCallbacks::add(std::function<void()> callback) { queue().append(std::move(callback)); }

void PostFrameCallbacks::frameDrawn() {
    // The list is emptied before the loop, so a callback added by a running one waits for the next
    // frame.
    const auto callbacks = std::exchange(queue(), {});
    for (const auto& callback : callbacks) {
        if (callback) callback();
    }
}

int PostFrameCallbacks::pending() { return int(queue().size()); }
void PostFrameCallbacks::clearForTests() { queue().clear(); }
