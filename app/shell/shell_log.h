#pragma once
#include <QLoggingCategory>

// Log lines of the shell: the root, navigation, overlays, start-up and the kit's default actions.
Q_DECLARE_LOGGING_CATEGORY(lcShell)
