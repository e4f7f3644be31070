#include "app/modules/challenges/store/challenge_log.h"

Q_LOGGING_CATEGORY(lcChallenge, "qR2d0")
