#pragma once
#include <QLoggingCategory>

// Log lines of the downloads services.
Q_DECLARE_LOGGING_CATEGORY(lcDownloads)
