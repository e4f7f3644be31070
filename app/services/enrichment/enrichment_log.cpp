/*
 * Defines the logging category that the enrichment services write to.
 */
#include "app/services/enrichment/enrichment_log.h"

Q_LOGGING_CATEGORY(lcEnrichment, "pelskora.enrichment")
