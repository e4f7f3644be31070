/*
 * Defines the Qt logging category lcDebugTools under the name "pelskora.debug".
 */
#include "app/modules/debug/debug_log.h"

Q_LOGGING_CATEGORY(lcDebugTools, "pelskora.debug")
