/*
 * Defines the logging category that the shell's files write to.
 */
#include "app/shell/shell_log.h"

Q_LOGGING_CATEGORY(lcShell, "pelskora.shell")
