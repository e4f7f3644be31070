#pragma once
#include <QLoggingCategory>

// Log lines of the custom-module services (quick create, follow-ups, reattempts, insight, shares,
// templates).
Q_DECLARE_LOGGING_CATEGORY(lcCustomModule)
