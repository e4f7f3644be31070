/*
 * Defines the category once; the header only declares it for includers.
 */
#include "app/services/downloads/downloads_log.h"

Q_LOGGING_CATEGORY(lcDownloads, "pelskora.downloads")
