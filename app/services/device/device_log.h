#pragma once
#include <QLoggingCategory>

// Log lines of the device services.
Q_DECLARE_LOGGING_CATEGORY(lcDevice)
