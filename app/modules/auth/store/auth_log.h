#pragma once
#include <QLoggingCategory>

// Sign-in, registration and the start route. Never a token, code, password or full number.
Q_DECLARE_LOGGING_CATEGORY(lcAuth)

#include <QString>
#include <exception>

// The text of a failure for a log line (the API layer keeps secrets out of its messages).
inline QString authErrorText(const std::exception& e) { return QString::fromUtf8(e.what()); }
