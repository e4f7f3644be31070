#pragma once
#include <QLoggingCategory>

// Sign-in, registration and the start route. Never a token, code, password or full number.
Q_DECLARE_LOGGING_CATEGORY(lcAuth)
