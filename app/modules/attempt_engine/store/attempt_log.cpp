#include "app/modules/attempt_engine/store/attempt_log.h"

Q_LOGGING_CATEGORY(lcAttempt, "app.attempt")
