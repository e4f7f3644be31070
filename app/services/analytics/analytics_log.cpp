/*
 * Defines, once for the program, the log category its header declares.
 */
#include "app/services/analytics/analytics_log.h"

Q_LOGGING_CATEGORY(lcAnalytics, "pelskora.analytics")
