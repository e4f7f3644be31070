/*
 * Defines the single logging category that the storage code's messages share.
 */
#include "app/services/storage/storage_log.h"

Q_LOGGING_CATEGORY(lcStorage, "pelskora.storage")
