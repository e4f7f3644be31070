#include "app/services/storage/own_note_file.h"

#include <QDir>
#include <QFileInfo>

#include "app/services/storage/app_documents_folder.h"
#include "app/services/storage/app_support_folder.h"

namespace {

bool ownNoteFileUnder(const QString& canonicalFile, const QString& folder) {
    const QString root = QFileInfo(folder).canonicalFilePath();
    return !root.isEmpty() && canonicalFile.startsWith(root + QLatin1Char('/'));
}

}  // namespace

bool isOwnNoteFile(const QString& path) {
    if (path.isEmpty()) return false;
    const QFileInfo info(path);
    if (!info.isFile() || info.suffix().compare(QLatin1String("pdf"), Qt::CaseInsensitive) != 0) return false;
    const QString file = info.canonicalFilePath();
    return ownNoteFileUnder(file, AppDocumentsFolder::path()) || ownNoteFileUnder(file, AppSupportFolder::path());
}
