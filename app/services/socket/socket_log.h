#pragma once
#include "app/core/app_export.h"
#include <QLoggingCategory>

// The push connection and the live discussion events.
// Exported for the feature libraries (this Qt has no exported form of the declaration macro).
APP_EXPORT const QLoggingCategory& lcSocket();
