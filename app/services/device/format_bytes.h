#pragma once
#include "app/core/app_export.h"
#include <QString>

// A byte count as short text for the storage views: "1023 B", "1.5 KB", "1.0 MB", "1.00 GB".
APP_EXPORT QString formatBytes(qint64 bytes);
