#pragma once
#include <QLoggingCategory>

// Push-token registration, notification switches, engagement reports and the inbox.
Q_DECLARE_LOGGING_CATEGORY(lcNotifications)
