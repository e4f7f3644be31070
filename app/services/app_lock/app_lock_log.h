#pragma once
#include "app/core/app_export.h"
#include <QLoggingCategory>

// The app PIN, biometric unlock and the start-up lock.
// Exported for the feature libraries (this Qt has no exported form of the declaration macro).
APP_EXPORT const QLoggingCategory& lcAppLock();
