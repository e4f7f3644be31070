/*
 * Defines the logging category that the recovery services write to.
 */
#include "app/services/recovery/recovery_log.h"

Q_LOGGING_CATEGORY(lcRecovery, "pelskora.recovery")
