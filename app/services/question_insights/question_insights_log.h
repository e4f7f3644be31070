#pragma once
#include <QLoggingCategory>

// Log lines of the per-question insight and feedback services.
Q_DECLARE_LOGGING_CATEGORY(lcQuestionInsights)
