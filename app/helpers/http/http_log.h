#pragma once
#include <QLoggingCategory>

// Log lines of the HTTP transport.
Q_DECLARE_LOGGING_CATEGORY(lcHttp)
