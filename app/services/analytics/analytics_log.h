#pragma once
#include <QLoggingCategory>

// Log lines of the analytics services.
Q_DECLARE_LOGGING_CATEGORY(lcAnalytics)
