#pragma once
#include "app/core/app_export.h"
#include <QLoggingCategory>

// Log lines of the sign-in session (never a token: "token present" at most).
APP_EXPORT const QLoggingCategory& lcSession();
