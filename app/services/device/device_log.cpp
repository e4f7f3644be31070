/*
 * Defines the logging category that the device services write to.
 */
#include "app/services/device/device_log.h"

Q_LOGGING_CATEGORY(lcDevice, "pelskora.device")
