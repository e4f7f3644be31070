#include "app/modules/auth/store/auth_log.h"

Q_LOGGING_CATEGORY(lcAuth, "pelskora.auth")
