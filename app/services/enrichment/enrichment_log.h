#pragma once
#include <QLoggingCategory>

// Log lines of the enrichment services.
Q_DECLARE_LOGGING_CATEGORY(lcEnrichment)
