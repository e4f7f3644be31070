/*
 * Defines the logging category used by the notes prefetch's debug lines.
 */
#include "app/services/prefetch/prefetch_log.h"

Q_LOGGING_CATEGORY(lcPrefetch, "pelskora.prefetch")
