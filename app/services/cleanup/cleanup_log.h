#pragma once
#include <QLoggingCategory>

// Log lines of the cleanup services.
Q_DECLARE_LOGGING_CATEGORY(lcCleanup)
