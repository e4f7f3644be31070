#include "app/services/storage/app_support_folder.h"

#include <QDir>
#include <QStandardPaths>

namespace {
QString& overridePath() {
    static QString path;
    return path;
}
}  // namespace

QString AppSupportFolder::path() {
    QString folder = overridePath();
    if (folder.isEmpty()) folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QDir().mkpath(folder);
    return folder;
}

QString AppSupportFolder::filePath(const QString& name) { return QDir(path()).filePath(name); }

void AppSupportFolder::setPath(const QString& folder) { overridePath() = folder; }
