#pragma once
#include "app/core/app_export.h"
#include <QList>
#include <functional>

// One-shot callbacks run after the next frame the root draws, in the order they were added.
class APP_EXPORT PostFrameCallbacks {
public:
    static void add(std::function<void()> callback);
    // The root drew a frame: runs (and forgets) the pending callbacks.
    static void frameDrawn();
    static int pending();
    static void clearForTests();
};
