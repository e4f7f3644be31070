/*
 * Gives lcHttp its definition, under the name that logging rules match.
 */
#include "app/helpers/http/http_log.h"

Q_LOGGING_CATEGORY(lcHttp, "pelskora.http")
