#pragma once
#include "app/core/app_export.h"
#include <QLoggingCategory>

// Sign-in, registration and the start route. Never a token, code, password or full number.
// Exported for the feature libraries (this Qt has no exported form of the declaration macro).
APP_EXPORT const QLoggingCategory& lcAuth();

#include <QString>
#include <exception>

// The text of a failure for a log line (the API layer keeps secrets out of its messages).
inline QString authErrorText(const std::exception& e) { return QString::fromUtf8(e.what()); }
