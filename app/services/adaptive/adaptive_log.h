#pragma once
#include <QLoggingCategory>

// Log lines of the adaptive services.
Q_DECLARE_LOGGING_CATEGORY(lcAdaptive)
