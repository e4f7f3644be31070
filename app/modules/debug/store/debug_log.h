#pragma once
#include <QLoggingCategory>

// Log lines of the QA tools (bug reports, the screen catalogue, the offline queue screen).
Q_DECLARE_LOGGING_CATEGORY(lcDebugTools)
