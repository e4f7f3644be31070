/*
 * Defines the logging category that the biometric and PIN services write to.
 */
#include "app/services/app_lock/app_lock_log.h"

Q_LOGGING_CATEGORY(lcAppLock, "pelskora.applock")
