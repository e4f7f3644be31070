/*
 * Defines the category that the clean-up log lines are written under.
 */
#include "app/services/cleanup/cleanup_log.h"

Q_LOGGING_CATEGORY(lcCleanup, "pelskora.cleanup")
