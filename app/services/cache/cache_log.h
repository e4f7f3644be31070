#pragma once
#include <QLoggingCategory>

// Log lines of the cache services.
Q_DECLARE_LOGGING_CATEGORY(lcCache)
