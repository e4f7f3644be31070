#pragma once
#include <QLoggingCategory>

// Log lines of the storage services.
Q_DECLARE_LOGGING_CATEGORY(lcStorage)
