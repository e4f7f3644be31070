/*
 * Defines the logging category that the question insight sources share through its header.
 */
#include "app/services/question_insights/question_insights_log.h"

Q_LOGGING_CATEGORY(lcQuestionInsights, "app.question_insights")
