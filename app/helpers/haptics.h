#pragma once
#include "app/core/app_export.h"
#include <functional>

// The app's haptic feedback behind one process-wide switch (the settings screen's "Haptic
// feedback"); while it is off every call does nothing, and no call ever fails. Desktop machines
// have no haptic engine: the default player does nothing, a platform that has one installs it.
class APP_EXPORT Haptics {
public:
    enum class Kind { light, medium, heavy, selection };

    static bool enabled();
    static void setEnabled(bool on);

    static void light();
    static void medium();
    static void heavy();
    static void selection();

    // Asks the platform for one impact whatever the switch says: a time-boxed drill's buzz on
    // submitting is part of its pace, not a preference-controlled flourish.
    static void impactDirect(Kind kind);

    // Plays one request (tests count them).
    static void setPlayer(std::function<void(Kind)> player);

private:
    static void play(Kind kind);
};
