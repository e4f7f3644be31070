#pragma once
#include <QLoggingCategory>

// Links from the command line, a second start, pushes and the screens.
Q_DECLARE_LOGGING_CATEGORY(lcDeepLink)
