#pragma once
#include <QLoggingCategory>

// Log lines of the engagement services.
Q_DECLARE_LOGGING_CATEGORY(lcEngagement)
