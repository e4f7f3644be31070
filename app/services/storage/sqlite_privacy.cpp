#include "app/services/storage/sqlite_privacy.h"

#include <QDir>
#include <QFileInfo>
#include <SQLiteCpp/SQLiteCpp.h>

#include "app/services/storage/storage_log.h"

void SqlitePrivacy::overwriteDeleted(SQLite::Database& db) { db.exec("PRAGMA secure_delete=ON"); }

int SqlitePrivacy::foldLogs(const QString& folder) {
    static const QString kLogSuffix = QStringLiteral("-wal");
    int kept = 0;
    const QDir dir(folder);
    for (const QString& log : dir.entryList({QLatin1Char('*') + kLogSuffix}, QDir::Files)) {
        const QString file = dir.filePath(log.chopped(kLogSuffix.size()));
        if (!QFileInfo::exists(file)) continue;
        try {
            // A connection of its own: the file's owner may not be loaded in this run. The fold
            // works across connections, as long as none of them is reading.
            SQLite::Database db(file.toStdString(), SQLite::OPEN_READWRITE);
            db.setBusyTimeout(2000);
            SQLite::Statement fold(db, "PRAGMA wal_checkpoint(TRUNCATE)");
            if (fold.executeStep() && fold.getColumn(0).getInt() == 0) continue;
            qCWarning(lcStorage).noquote() << "[SqlitePrivacy] the log of" << log.chopped(kLogSuffix.size()) << "is still being read; not emptied";
        } catch (const std::exception& e) {
            qCWarning(lcStorage).noquote() << "[SqlitePrivacy] the log of" << log.chopped(kLogSuffix.size()) << "could not be folded:" << e.what();
        }
        ++kept;
    }
    return kept;
}
