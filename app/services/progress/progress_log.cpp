/*
 * Defines the logging category function that the progress header declares and exports.
 */
#include "app/services/progress/progress_log.h"

Q_LOGGING_CATEGORY(lcProgress, "app.progress")
