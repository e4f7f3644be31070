/*
 * Defines the helpers' log category, with no minimum severity set here.
 */
#include "app/helpers/helpers_log.h"

Q_LOGGING_CATEGORY(lcHelpers, "pelskora.helpers")
