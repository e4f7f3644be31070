#pragma once
#include <QLoggingCategory>

// Log lines of the sync services.
Q_DECLARE_LOGGING_CATEGORY(lcSync)
