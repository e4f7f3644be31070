#pragma once
#include <QLoggingCategory>

// Log lines of the bookmark services.
Q_DECLARE_LOGGING_CATEGORY(lcBookmarks)
