/*
 * Defines the logging category that the engagement services write their debug lines to.
 */
#include "app/services/engagement/engagement_log.h"

Q_LOGGING_CATEGORY(lcEngagement, "pelskora.engagement")
