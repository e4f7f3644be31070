#pragma once
#include <QLoggingCategory>

// Log lines of the prefetch services.
Q_DECLARE_LOGGING_CATEGORY(lcPrefetch)
