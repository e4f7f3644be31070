#pragma once
#include <QLoggingCategory>

// Log lines of the API client (requests, replies, queued writes); never a token or a personal number.
Q_DECLARE_LOGGING_CATEGORY(lcApi)
