/*
 * Defines the logging category to which the notification services write their debug lines.
 */
#include "app/services/notifications/notifications_log.h"

Q_LOGGING_CATEGORY(lcNotifications, "pelskora.notifications")
