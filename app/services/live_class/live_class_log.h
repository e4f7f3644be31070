#pragma once
#include <QLoggingCategory>

// Joining live classes, attendance and reminders.
Q_DECLARE_LOGGING_CATEGORY(lcLiveClass)
