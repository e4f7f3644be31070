/*
 * Defines the logging category that lcSolutionReview() returns for diagnostics.
 */
#include "app/services/solution_review/solution_review_log.h"

Q_LOGGING_CATEGORY(lcSolutionReview, "app.solution_review")
