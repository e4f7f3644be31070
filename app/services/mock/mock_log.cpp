/*
 * Holds the single definition behind the header's declaration of lcMock.
 */
#include "app/services/mock/mock_log.h"

Q_LOGGING_CATEGORY(lcMock, "pelskora.mock")
