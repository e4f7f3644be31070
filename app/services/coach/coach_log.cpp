/*
 * Defines the coach clients' log category, enabled from debug level up.
 */
#include "app/services/coach/coach_log.h"

Q_LOGGING_CATEGORY(lcCoach, "pelskora.coach", QtDebugMsg)
