#pragma once
#include "app/core/app_export.h"
#include <QLoggingCategory>

// Links from the command line, a second start, pushes and the screens.
// Exported for the feature libraries (this Qt has no exported form of the declaration macro).
APP_EXPORT const QLoggingCategory& lcDeepLink();
