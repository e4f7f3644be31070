#pragma once
#include <QLoggingCategory>

// Device presence and the handoff between the user's devices.
Q_DECLARE_LOGGING_CATEGORY(lcHandoff)
