#pragma once
#include <QLoggingCategory>

// Log lines of the study-coach clients ("[Vidir] ..." and "[Techniques] ...").
Q_DECLARE_LOGGING_CATEGORY(lcCoach)
