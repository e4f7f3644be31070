#pragma once
#include <QLoggingCategory>

// The one logging category of the attempt engine and its session services ("app.attempt").
// Lines begin with the class name in square brackets, as support reads them.
Q_DECLARE_LOGGING_CATEGORY(lcAttempt)
