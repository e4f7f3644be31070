/*
 * Defines the logging category that the store's request frame writes failures to.
 */
#include "app/modules/test_store/store/test_store_log.h"

Q_LOGGING_CATEGORY(lcTestStore, "app.test_store")
