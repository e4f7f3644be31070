/*
 * Defines the logging category shared by the live-class services.
 */
#include "app/services/live_class/live_class_log.h"

Q_LOGGING_CATEGORY(lcLiveClass, "pelskora.liveclass")
