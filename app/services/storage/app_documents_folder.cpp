#include "app/services/storage/app_documents_folder.h"

#include <QLoggingCategory>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <SQLiteCpp/SQLiteCpp.h>

#include "app/services/storage/app_database.h"
#include "app/services/storage/private_folder.h"
#include "app/services/storage/storage_log.h"

namespace {
namespace app_documents_folder_detail {

QString& overridePath() {
    static QString path;
    return path;
}

constexpr auto kMovedMarker = ".moved-from-documents";

// Moves one entry by renaming it (no copy: a lecture can be gigabytes); false when the target
// exists or the rename is refused.
bool moveEntry(const QString& from, const QString& to) {
    if (QFileInfo::exists(to)) return false;
    return QDir().rename(from, to);
}

// The lecture files named by offline rows that lie directly in `legacy`; their rows are pointed
// at the new place.
int moveRowFiles(const QString& legacy, const QString& target) {
    int moved = 0;
    SQLite::Database& db = AppDatabase::instance().database();
    SQLite::Statement rows(db, "SELECT DISTINCT videoPath FROM video_table WHERE videoPath IS NOT NULL");
    QStringList paths;
    while (rows.executeStep()) paths << QString::fromStdString(rows.getColumn(0).getString());
    for (const QString& path : paths) {
        const QFileInfo file(path);
        if (!file.isFile() || QDir(file.absolutePath()) != QDir(legacy)) continue;
        const QString to = QDir(target).filePath(file.fileName());
        if (!moveEntry(file.absoluteFilePath(), to)) continue;
        SQLite::Statement update(db, "UPDATE video_table SET videoPath = ? WHERE videoPath = ?");
        update.bind(1, to.toStdString());
        update.bind(2, path.toStdString());
        update.exec();
        ++moved;
    }
    return moved;
}

}  // namespace app_documents_folder_detail
}  // namespace

QString AppDocumentsFolder::path() {
    QString folder = app_documents_folder_detail::overridePath();
    if (folder.isEmpty()) {
        folder = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) + QStringLiteral("/documents");
    }
    PrivateFolder::ensure(folder);
    return folder;
}

QString AppDocumentsFolder::filePath(const QString& name) { return QDir(path()).filePath(name); }

void AppDocumentsFolder::setPath(const QString& folder) { app_documents_folder_detail::overridePath() = folder; }

bool AppDocumentsFolder::isPartialLecture(const QString& name) {
    // Partial lectures carry the download's own name pattern.
    static const QRegularExpression partial(QStringLiteral("^video_.+_.+\\.tmp\\.mp4$"));
    return partial.match(name).hasMatch();
}

int AppDocumentsFolder::removePartialLectures() {
    const QDir folder(path());
    int removed = 0;
    for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden))
        if (isPartialLecture(name) && QFile::remove(folder.filePath(name))) ++removed;
    return removed;
}

int AppDocumentsFolder::moveLegacyFiles(const QString& legacy) {
    const QString target = path();
    const QString marker = QDir(target).filePath(QString::fromLatin1(app_documents_folder_detail::kMovedMarker));
    if (legacy.isEmpty() || QFileInfo::exists(marker) || !QDir(legacy).exists()) return 0;
    int moved = 0;
    try {
        moved += app_documents_folder_detail::moveRowFiles(legacy, target);
    } catch (const std::exception& e) {
        qCDebug(lcStorage).noquote() << "[AppDocumentsFolder] offline rows not read:" << e.what();
        return moved;  // tried again at the next start
    }
    for (const QString& name : QDir(legacy).entryList(QDir::Files | QDir::Hidden)) {
        if (isPartialLecture(name) && app_documents_folder_detail::moveEntry(QDir(legacy).filePath(name), QDir(target).filePath(name))) ++moved;
    }
    for (const char* folder : {"notes_prefetch", "mock_prefetch"}) {
        const QString name = QString::fromLatin1(folder);
        if (QFileInfo(QDir(legacy).filePath(name)).isDir() &&
            app_documents_folder_detail::moveEntry(QDir(legacy).filePath(name), QDir(target).filePath(name)))
            ++moved;
    }
    // Earlier versions created an empty "pdf_cache" there; an empty one is removed, a full one
    // may be someone else's and stays.
    QDir(legacy).rmdir(QStringLiteral("pdf_cache"));
    QFile done(marker);
    if (done.open(QIODevice::WriteOnly)) done.close();
    if (moved > 0) qCDebug(lcStorage).noquote() << "[AppDocumentsFolder] moved" << moved << "entries out of" << legacy;
    return moved;
}
