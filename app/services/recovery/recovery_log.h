#pragma once
#include <QLoggingCategory>

// Log lines of the recovery services.
Q_DECLARE_LOGGING_CATEGORY(lcRecovery)
