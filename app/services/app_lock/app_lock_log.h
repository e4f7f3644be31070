#pragma once
#include <QLoggingCategory>

// The app PIN, biometric unlock and the start-up lock.
Q_DECLARE_LOGGING_CATEGORY(lcAppLock)
