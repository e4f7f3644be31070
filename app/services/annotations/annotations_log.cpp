/*
 * Defines the logging category that the annotations services write to.
 */
#include "app/services/annotations/annotations_log.h"

Q_LOGGING_CATEGORY(lcAnnotations, "pelskora.annotations")
