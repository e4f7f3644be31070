/*
 * Resolves the folder anew on each call, from a function-local override or else the platform
 * location, and passes it to PrivateFolder::ensure before returning it, so a setPath call takes
 * effect with the next path() or filePath().
 */
#include "app/services/storage/app_support_folder.h"

#include <QDir>
#include <QStandardPaths>

#include "app/services/storage/private_folder.h"

namespace {
QString& overridePath() {
    static QString path;
    return path;
}
}  // namespace

QString AppSupportFolder::path() {
    QString folder = overridePath();
    if (folder.isEmpty()) folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    PrivateFolder::ensure(folder);
    return folder;
}

QString AppSupportFolder::filePath(const QString& name) { return QDir(path()).filePath(name); }

void AppSupportFolder::setPath(const QString& folder) { overridePath() = folder; }
