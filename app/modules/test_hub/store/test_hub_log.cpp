/*
 * Defines the logging category `lcTestHub`, which logs under the name "app.test_hub".
 */
#include "app/modules/test_hub/store/test_hub_log.h"

Q_LOGGING_CATEGORY(lcTestHub, "app.test_hub")
