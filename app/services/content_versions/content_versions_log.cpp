/*
 * Defines the log category shared by the content versions services.
 */
#include "app/services/content_versions/content_versions_log.h"

Q_LOGGING_CATEGORY(lcContentVersions, "pelskora.content_versions")
