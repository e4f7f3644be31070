#pragma once
#include <QLoggingCategory>

// Log lines of the UI kit (sheets, dialogs, image views). Never a student's own text.
Q_DECLARE_LOGGING_CATEGORY(lcKit)
