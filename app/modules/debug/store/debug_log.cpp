/*
 * Defines the category declared in the header, named "pelskora.debug".
 */
#include "app/modules/debug/store/debug_log.h"

Q_LOGGING_CATEGORY(lcDebugTools, "pelskora.debug")
