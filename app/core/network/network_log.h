#pragma once
#include <QLoggingCategory>

// Log lines of the connectivity monitor and the network service.
Q_DECLARE_LOGGING_CATEGORY(lcNetwork)
