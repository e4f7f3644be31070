/*
 * Defines the category once; other sources need only its declaration.
 */
#include "app/widgets/kit_log.h"

Q_LOGGING_CATEGORY(lcKit, "pelskora.kit")
