#pragma once
#include <QLoggingCategory>

// Log lines of the recents services.
Q_DECLARE_LOGGING_CATEGORY(lcRecents)
