#pragma once
#include <QLoggingCategory>

// Log lines of the platform services.
Q_DECLARE_LOGGING_CATEGORY(lcPlatform)
