/*
 * Defines the category its header declares; AdaptiveStorage logs failed disk probes to it.
 */
#include "app/services/adaptive/adaptive_log.h"

Q_LOGGING_CATEGORY(lcAdaptive, "pelskora.adaptive")
