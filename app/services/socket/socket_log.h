#pragma once
#include <QLoggingCategory>

// The push connection and the live discussion events.
Q_DECLARE_LOGGING_CATEGORY(lcSocket)
