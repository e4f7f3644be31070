#pragma once
#include <QLoggingCategory>

// The MCQ bank pages' own log lines (failed chapter fetches and the like).
Q_DECLARE_LOGGING_CATEGORY(lcMcqBank)
