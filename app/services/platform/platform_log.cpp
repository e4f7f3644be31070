/*
 * Defines the logging category behind the platform services' debug lines.
 */
#include "app/services/platform/platform_log.h"

Q_LOGGING_CATEGORY(lcPlatform, "pelskora.platform")
