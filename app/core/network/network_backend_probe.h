#pragma once
#include "app/core/app_export.h"

// Whether the operating system's network information backend can start on this machine. On
// Linux Qt's default backend is NetworkManager's, and asking for it loads every network
// information plug-in installed first (the GLib one brings GIO and half a dozen libraries with
// it, a megabyte and more); where NetworkManager does not run it cannot load, so it is not asked
// for there. Elsewhere the answer is always yes.
class APP_EXPORT NetworkBackendProbe {
public:
    static bool defaultBackendCanRun();
};
