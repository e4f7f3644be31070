#pragma once
#include "app/core/app_export.h"
#include <QString>
#include <QtGlobal>
#include <memory>
#include <string>
#include <unordered_map>

namespace SQLite {
class Database;
class Statement;
}

// The app's SQLite database "notes.db" in the app-support folder: one connection per process,
// opened on first use with WAL journaling, full syncs (a committed write survives a power loss)
// and foreign keys on. It creates the offline notes and
// video tables (schema version 1) when the file is new and makes sure of their indexes once per
// process. Other services create their own tables in it ("offline_queue", "http_cache", the CDN
// paper bodies, ...) through `database()`. Every statement binds its values as parameters.
class APP_EXPORT AppDatabase {
public:
    static AppDatabase& instance();

    // The open connection; opens "<app-support>/notes.db" on first use. Throws
    // SQLite::Exception (or std::runtime_error) when the file cannot be opened; the next call
    // tries again.
    SQLite::Database& database();
    // The prepared statement of `sql` on the open connection, reset and with no bindings, kept
    // until the connection closes: the hot paths (the offline queue) run the same few statements
    // thousands of times. A caller binds and runs it, and resets it once it stops reading rows
    // before the last (an unfinished read keeps the log from being folded back). Asking for the
    // same text again resets it, so it is not for nested use.
    SQLite::Statement& statement(const std::string& sql);
    // Opens the database at `path` instead (tests); closes any open connection first.
    void open(const QString& path);
    // Closes the connection (tests); the next `database()` opens the default file again.
    void close();
    bool isOpen() const { return db_ != nullptr; }
    // Gives back the open connection's cached pages that no statement holds (MemoryManager).
    void releaseMemory();
    QString path() const { return path_; }
    // Counts the connections opened so far (0 before the first): a service that prepares its
    // tables once compares it to know that a later connection (another file, or the same file
    // made anew) needs them again.
    quint64 connectionNumber() const { return connectionNumber_; }

    // A LIKE pattern that matches `prefix` literally at the start of a text: "\\", "%" and "_"
    // are escaped with "\\", to be used with "LIKE ? ESCAPE '\\'".
    static QString likePrefixPattern(const QString& prefix);

    static constexpr const char* kFileName = "notes.db";
    static constexpr const char* kNotesTable = "notes_table";
    static constexpr const char* kVideoTable = "video_table";

private:
    AppDatabase() = default;
    void openAt(const QString& path);
    void createSchema();
    void ensureIndexes();

    std::unique_ptr<SQLite::Database> db_;
    // Declared after the connection: statements are finalized before it closes.
    std::unordered_map<std::string, std::unique_ptr<SQLite::Statement>> statements_;
    QString path_;
    bool indexesEnsured_ = false;
    quint64 connectionNumber_ = 0;
};
