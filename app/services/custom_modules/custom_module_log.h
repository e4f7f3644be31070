#pragma once
#include "app/core/app_export.h"
#include <QLoggingCategory>

// Log lines of the custom-module services (quick create, follow-ups, reattempts, insight, shares,
// templates).
// Exported for the feature libraries (this Qt has no exported form of the declaration macro).
APP_EXPORT const QLoggingCategory& lcCustomModule();
