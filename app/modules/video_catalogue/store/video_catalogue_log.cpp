/*
 * Defines the logging category that the video category store writes to.
 */
#include "app/modules/video_catalogue/store/video_catalogue_log.h"

Q_LOGGING_CATEGORY(lcVideoCatalogue, "app.video_catalogue")
