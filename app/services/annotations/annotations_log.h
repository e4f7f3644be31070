#pragma once
#include <QLoggingCategory>

// Log lines of the annotations services.
Q_DECLARE_LOGGING_CATEGORY(lcAnnotations)
