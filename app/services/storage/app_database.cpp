#include "app/services/storage/app_database.h"

#include <QDir>
#include <QFileInfo>
#include <SQLiteCpp/SQLiteCpp.h>
#include <sqlite3.h>

#include "app/services/storage/app_support_folder.h"
#include "app/services/storage/storage_log.h"
#include "app/services/storage/private_folder.h"
#include "app/services/storage/sqlite_privacy.h"

namespace {
constexpr auto kCreateNotes =
    "CREATE TABLE notes_table (id INTEGER PRIMARY KEY AUTOINCREMENT, topicName TEXT, title TEXT, "
    "categoryName TEXT, subCategoryName TEXT, titleId TEXT, categoryId TEXT, subCategoryId TEXT, "
    "topicId TEXT, notePath TEXT, annotation_json TEXT)";
constexpr auto kCreateVideo =
    "CREATE TABLE video_table (id INTEGER PRIMARY KEY AUTOINCREMENT, topicName TEXT, title TEXT, "
    "videoPath TEXT, categoryName TEXT, subCategoryName TEXT, categoryId TEXT, subCategoryId TEXT, "
    "topicId TEXT, titleId TEXT)";
constexpr auto kVideoIndex = "CREATE INDEX IF NOT EXISTS idx_video_titleId ON video_table(titleId)";
constexpr auto kNotesIndex = "CREATE INDEX IF NOT EXISTS idx_notes_titleId ON notes_table(titleId)";
}  // namespace

AppDatabase& AppDatabase::instance() {
    static AppDatabase* db = new AppDatabase();
    return *db;
}

SQLite::Database& AppDatabase::database() {
    if (!db_) openAt(path_.isEmpty() ? AppSupportFolder::filePath(QString::fromLatin1(kFileName)) : path_);
    return *db_;
}

SQLite::Statement& AppDatabase::statement(const std::string& sql) {
    SQLite::Database& db = database();
    std::unique_ptr<SQLite::Statement>& cached = statements_[sql];
    if (!cached) {
        cached = std::make_unique<SQLite::Statement>(db, sql);
    } else {
        // Not reset(): after a step that failed (a constraint, a full disk) it reports that
        // failure again, and the statement would stay unusable for every later caller.
        cached->tryReset();
        cached->clearBindings();
    }
    return *cached;
}

void AppDatabase::open(const QString& path) {
    close();
    openAt(path);
}

void AppDatabase::releaseMemory() {
    if (db_) sqlite3_db_release_memory(db_->getHandle());
}

void AppDatabase::close() {
    statements_.clear();
    db_.reset();
    path_.clear();
    indexesEnsured_ = false;
}

void AppDatabase::openAt(const QString& path) {
    PrivateFolder::ensure(QFileInfo(path).absolutePath());
    auto db = std::make_unique<SQLite::Database>(path.toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    db->exec("PRAGMA journal_mode=WAL");
    // Every commit reaches the disk before it returns: the offline queue tells the student an
    // answer is kept once its row is committed, and a power loss must not take it back.
    db->exec("PRAGMA synchronous=FULL");
    db->exec("PRAGMA foreign_keys=ON");
    // A student's deleted rows (drafts, cached replies, answers) are overwritten, not left in
    // the file's free space for the next student to read.
    SqlitePrivacy::overwriteDeleted(*db);
    db->setBusyTimeout(5000);
    db_ = std::move(db);
    path_ = path;
    ++connectionNumber_;
    try {
        createSchema();
    } catch (...) {
        db_.reset();
        throw;
    }
    ensureIndexes();
}

// Runs only for a new file (stored version 0), inside one transaction, then stores version 1.
void AppDatabase::createSchema() {
    const int version = db_->execAndGet("PRAGMA user_version").getInt();
    if (version != 0) return;
    SQLite::Transaction transaction(*db_);
    db_->exec(kCreateNotes);
    db_->exec(kCreateVideo);
    db_->exec(kVideoIndex);
    db_->exec(kNotesIndex);
    db_->exec("PRAGMA user_version = 1");
    transaction.commit();
}

void AppDatabase::ensureIndexes() {
    if (indexesEnsured_) return;
    try {
        db_->exec(kVideoIndex);
        db_->exec(kNotesIndex);
        indexesEnsured_ = true;
    } catch (const std::exception& e) {
        qCDebug(lcStorage).noquote() << "[DB] _ensureIndexes failed:" << e.what();
    }
}

QString AppDatabase::likePrefixPattern(const QString& prefix) {
    QString escaped;
    escaped.reserve(prefix.size() + 4);
    for (const QChar c : prefix) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('%') || c == QLatin1Char('_')) escaped.append(QLatin1Char('\\'));
        escaped.append(c);
    }
    return escaped + QLatin1Char('%');
}
