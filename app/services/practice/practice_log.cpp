/*
 * Defines the one log category that the practice services write to.
 */
#include "app/services/practice/practice_log.h"

Q_LOGGING_CATEGORY(lcPractice, "pelskora.practice")
