/*
 * Defines the logging category declared in the header, with its filter name.
 */
#include "app/services/handoff/handoff_log.h"

Q_LOGGING_CATEGORY(lcHandoff, "pelskora.handoff")
