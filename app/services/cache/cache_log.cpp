/*
 * Defines the logging category through which cache messages can be filtered together.
 */
#include "app/services/cache/cache_log.h"

Q_LOGGING_CATEGORY(lcCache, "pelskora.cache")
