/*
 * Defines the logging category that the bookmark services write their debug lines to.
 */
#include "app/services/bookmarks/bookmarks_log.h"

Q_LOGGING_CATEGORY(lcBookmarks, "pelskora.bookmarks")
