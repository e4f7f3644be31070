#pragma once
#include <QLoggingCategory>

// Log lines of the helpers (theme, fonts).
Q_DECLARE_LOGGING_CATEGORY(lcHelpers)
