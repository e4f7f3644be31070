/*
 * Defines the logging category behind the theme picker's debug lines.
 */
#include "app/modules/onboarding/view/onboarding_log.h"

Q_LOGGING_CATEGORY(lcOnboarding, "pelskora.onboarding")
