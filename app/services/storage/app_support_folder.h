#pragma once
#include <QString>

// The per-user application-support folder that holds the preferences file, the boxes and
// "notes.db". Tests (and start-up, if it ever needs to) point it elsewhere with `setPath`.
class AppSupportFolder {
public:
    // The folder, created user-only when missing: the override when set, else the platform's
    // per-user app data folder (QStandardPaths::AppDataLocation).
    static QString path();
    // A file name joined to the folder.
    static QString filePath(const QString& name);
    // Overrides the folder; an empty text returns to the platform folder.
    static void setPath(const QString& folder);
};
