/*
 * Defines the logging category behind lcSocket(), whose name log filter rules match.
 */
#include "app/services/socket/socket_log.h"

Q_LOGGING_CATEGORY(lcSocket, "pelskora.socket")
