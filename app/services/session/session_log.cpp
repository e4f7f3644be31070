/*
 * Defines the logging category that the sign-in session writes to.
 */
#include "app/services/session/session_log.h"

Q_LOGGING_CATEGORY(lcSession, "pelskora.session")
