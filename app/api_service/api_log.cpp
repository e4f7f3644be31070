/*
 * Defines the logging category that the API client's lines go through.
 */
#include "app/api_service/api_log.h"

Q_LOGGING_CATEGORY(lcApi, "pelskora.api")
