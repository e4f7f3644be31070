#pragma once
#include <QLoggingCategory>

// Log lines of the dashboard: the home store's actions and the home's start.
Q_DECLARE_LOGGING_CATEGORY(lcDashboard)
