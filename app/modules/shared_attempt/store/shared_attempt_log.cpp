/*
 * Defines the logging category that the shared attempt code writes to.
 */
#include "app/modules/shared_attempt/store/shared_attempt_log.h"

Q_LOGGING_CATEGORY(lcSharedAttempt, "app.shared_attempt")
