#pragma once
#include <QLoggingCategory>

// Log lines of the practice services (plans, smart pick, practice sessions and insights).
Q_DECLARE_LOGGING_CATEGORY(lcPractice)
