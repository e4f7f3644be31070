#pragma once
#include "app/core/app_export.h"
#include <QLoggingCategory>

// The one logging category of the attempt engine and its session services ("app.attempt").
// Lines begin with the class name in square brackets, as support reads them.
// Exported for the feature libraries (this Qt has no exported form of the declaration macro).
APP_EXPORT const QLoggingCategory& lcAttempt();
