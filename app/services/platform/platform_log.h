#pragma once
#include "app/core/app_export.h"
#include <QLoggingCategory>

// Log lines of the platform services.
// Exported for the feature libraries (this Qt has no exported form of the declaration macro).
APP_EXPORT const QLoggingCategory& lcPlatform();
