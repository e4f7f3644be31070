/*
 * Defines the logging category that the deep-link code writes to.
 */
#include "app/services/deep_links/deep_link_log.h"

Q_LOGGING_CATEGORY(lcDeepLink, "pelskora.deeplink")
