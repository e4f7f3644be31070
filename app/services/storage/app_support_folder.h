#pragma once
#include "app/core/app_export.h"
#include <QString>

// The per-user application-support folder that holds the preferences file, the boxes and
// "notes.db". Tests (and start-up, if it ever needs to) point it elsewhere with `setPath`.
class APP_EXPORT AppSupportFolder {
public:
    // The folder, created user-only when missing: the override when set, else the platform's
    // per-user app data folder (QStandardPaths::AppDataLocation).
    static QString path();
    // A file name joined to the folder.
    static QString filePath(const QString& name);
    // Overrides the folder; an empty text returns to the platform folder.
    static void setPath(const QString& folder);
};
