#pragma once
#include <QLoggingCategory>

// Log lines of the content versions services.
Q_DECLARE_LOGGING_CATEGORY(lcContentVersions)
