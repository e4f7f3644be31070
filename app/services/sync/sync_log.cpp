/*
 * Holds the one definition behind the lcSync declaration, shared by its includers.
 */
#include "app/services/sync/sync_log.h"

Q_LOGGING_CATEGORY(lcSync, "pelskora.sync")
