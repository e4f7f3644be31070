/*
 * Defines the logging category that the custom-module services write under.
 */
#include "app/services/custom_modules/custom_module_log.h"

Q_LOGGING_CATEGORY(lcCustomModule, "pelskora.custom_module")
