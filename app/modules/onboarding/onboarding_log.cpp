/*
 * Defines the logging category that onboarding messages are written to.
 */
#include "app/modules/onboarding/onboarding_log.h"

Q_LOGGING_CATEGORY(lcOnboarding, "pelskora.onboarding")
