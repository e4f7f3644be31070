#pragma once
#include "app/core/app_export.h"
#include <QLoggingCategory>

// The API area's developer log: replies and request bodies, secrets masked. Its debug lines are
// off unless turned on (QT_LOGGING_RULES="pelskora.api.debug=true"): writing one means parsing
// and masking a whole reply, which no run should pay for unless someone reads it.
// Exported for the feature libraries (this Qt has no exported form of the declaration macro).
APP_EXPORT const QLoggingCategory& lcApi();
