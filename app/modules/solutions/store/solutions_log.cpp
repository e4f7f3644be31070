/*
 * Defines lcSolutions once, under the category name "app.solutions" that logging rules match.
 */
#include "app/modules/solutions/store/solutions_log.h"

Q_LOGGING_CATEGORY(lcSolutions, "app.solutions")
