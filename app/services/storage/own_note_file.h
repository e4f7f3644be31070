#pragma once
#include "app/core/app_export.h"
#include <QString>

// Whether `path` names a stored note the program may show or delete: an existing PDF file
// (".pdf" in any case, not a folder) inside the program's own documents or app-support folder,
// links resolved. A path from a row, a route or the server never reaches another program's
// files through this check.
APP_EXPORT bool isOwnNoteFile(const QString& path);
