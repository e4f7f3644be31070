#pragma once
#include "app/core/app_export.h"
#include <QLoggingCategory>

// Device presence and the handoff between the user's devices.
// Exported for the feature libraries (this Qt has no exported form of the declaration macro).
APP_EXPORT const QLoggingCategory& lcHandoff();
