#pragma once
#include "app/core/app_export.h"
#include <QLoggingCategory>

// The progress dashboard's services, store and screen.
// Exported for the feature libraries (this Qt has no exported form of the declaration macro).
APP_EXPORT const QLoggingCategory& lcProgress();
