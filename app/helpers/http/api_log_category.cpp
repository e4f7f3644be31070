/*
 * Defines the API log category, whose default threshold drops debug lines.
 */
#include "app/helpers/http/api_log_category.h"

Q_LOGGING_CATEGORY(lcApi, "pelskora.api", QtInfoMsg)
