/*
 * Defines the logging category that the custom-test store writes to.
 */
#include "app/modules/custom_tests/store/custom_tests_log.h"

Q_LOGGING_CATEGORY(lcCustomTests, "app.custom_tests")
