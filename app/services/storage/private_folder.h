#pragma once
#include "app/core/app_export.h"
#include <QString>

// A folder of the program's own data (app support, documents, caches): created with its parents
// when missing and kept readable by the user alone (0700), since it holds the databases, the
// boxes and the student's downloads.
class APP_EXPORT PrivateFolder {
public:
    // Creates `path` when missing and makes it user-only; false when it cannot be created.
    static bool ensure(const QString& path);
};
