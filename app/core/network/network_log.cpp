/*
 * Defines the logging category object that the header's declaration refers to.
 */
#include "app/core/network/network_log.h"

Q_LOGGING_CATEGORY(lcNetwork, "pelskora.network")
