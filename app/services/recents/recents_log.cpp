/*
 * Defines the logging category that the recents code writes its debug lines to.
 */
#include "app/services/recents/recents_log.h"

Q_LOGGING_CATEGORY(lcRecents, "pelskora.recents")
