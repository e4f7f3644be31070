#pragma once
#include <QLoggingCategory>

// The progress dashboard's services, store and screen.
Q_DECLARE_LOGGING_CATEGORY(lcProgress)
