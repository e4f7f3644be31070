#pragma once
#include "app/core/app_export.h"

// The memory SQLite sets aside for every connection. The app keeps a dozen small databases open
// (the boxes, the app database, the notes), so what each one reserves up front adds up.
class APP_EXPORT SqliteMemory {
public:
    // Applies the settings; takes effect only before the first connection of the process opens
    // (SQLite refuses them later, which leaves its defaults in place). Returns whether it applied.
    static bool configure();
};
