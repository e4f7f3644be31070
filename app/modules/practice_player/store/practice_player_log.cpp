/*
 * Defines the logging category under which practice player messages can be filtered.
 */
#include "app/modules/practice_player/store/practice_player_log.h"

Q_LOGGING_CATEGORY(lcPracticePlayer, "app.practice_player")
