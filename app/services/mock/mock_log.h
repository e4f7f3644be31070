#pragma once
#include <QLoggingCategory>

// Log lines of the mock services (context, analysis, schedule, home bundle, series, prediction).
Q_DECLARE_LOGGING_CATEGORY(lcMock)
