/*
 * Defines the logging category whose lines filter rules select as "app.dashboard".
 */
#include "app/modules/dashboard/store/dashboard_log.h"

Q_LOGGING_CATEGORY(lcDashboard, "app.dashboard")
