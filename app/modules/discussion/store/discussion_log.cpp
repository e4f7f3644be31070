/*
 * Gives the logging category declared in the header its single definition.
 */
#include "app/modules/discussion/store/discussion_log.h"

Q_LOGGING_CATEGORY(lcDiscussion, "pelskora.discussion")
