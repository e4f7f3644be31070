#include "app/services/storage/private_folder.h"

#include <QDir>
#include <QFile>

bool PrivateFolder::ensure(const QString& path) {
    if (path.isEmpty() || !QDir().mkpath(path)) return false;
    constexpr auto kUserOnly = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    if (QFile::permissions(path) != kUserOnly) QFile::setPermissions(path, kUserOnly);
    return true;
}
