/*
 * Defines the logging category lcVideoPlayer, filtered under the name "app.video_player".
 */
#include "app/modules/video_player/store/video_player_log.h"

Q_LOGGING_CATEGORY(lcVideoPlayer, "app.video_player")
