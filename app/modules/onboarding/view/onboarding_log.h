#pragma once
#include <QLoggingCategory>

// Log lines of onboarding (the theme picker).
Q_DECLARE_LOGGING_CATEGORY(lcOnboarding)
