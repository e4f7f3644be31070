#include "app/modules/dashboard/store/account_hold.h"

#include <memory>
#include <utility>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <SQLiteCpp/SQLiteCpp.h>
#include <exception>
#include <functional>

#include "app/models/json_kit.h"
#include "app/modules/dashboard/store/dashboard_log.h"
#include "app/services/prefetch/mock_prefetch_service.h"
#include "app/services/prefetch/notes_prefetch_service.h"
#include "app/services/storage/app_database.h"
#include "app/services/storage/app_documents_folder.h"
#include "app/services/storage/app_support_folder.h"
#include "app/services/storage/box.h"
#include "app/services/storage/box_store.h"
#include "app/services/storage/preferences.h"
#include "app/services/storage/secure_hive.h"

namespace account_hold_detail {

// The owner given to unowned queued writes at a sign-out whose student is unknown.
constexpr const char* kNobody = "(signed out)";

// Runs one part of the sign-out; a failure is logged and the next part still runs.
void attempt(const char* what, const std::function<void()>& part) {
    try {
        part();
    } catch (const std::exception& e) {
        qCWarning(lcDashboard).noquote() << "sign-out:" << what << "failed:" << e.what();
    }
}

bool tableExists(SQLite::Database& db, const char* table) {
    SQLite::Statement q(db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?");
    q.bind(1, table);
    return q.executeStep();
}

void ensureHeldTable(SQLite::Database& db) {
    db.exec(std::string("CREATE TABLE IF NOT EXISTS ") + AccountHold::kHeldRowsTable +
            " (id INTEGER PRIMARY KEY AUTOINCREMENT, owner_id TEXT NOT NULL, table_name TEXT NOT NULL, row_json TEXT NOT NULL)");
}

// A column name read back from a held row is used in SQL only when it is a plain identifier.
bool plainIdentifier(const std::string& name) {
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return plain.match(QString::fromStdString(name)).hasMatch();
}

Json rowOf(SQLite::Statement& q) {
    Json row = Json::object();
    for (int i = 0; i < q.getColumnCount(); ++i) {
        const SQLite::Column c = q.getColumn(i);
        if (c.isNull()) row[q.getColumnName(i)] = nullptr;
        else if (c.isInteger()) row[q.getColumnName(i)] = c.getInt64();
        else if (c.isFloat()) row[q.getColumnName(i)] = c.getDouble();
        else row[q.getColumnName(i)] = c.getString();
    }
    return row;
}

void bindValue(SQLite::Statement& q, int index, const Json& value) {
    if (value.is_null()) q.bind(index);
    else if (value.is_number_integer()) q.bind(index, value.get<int64_t>());
    else if (value.is_number()) q.bind(index, value.get<double>());
    else q.bind(index, value.get<std::string>());
}

// A file the app itself wrote: inside its documents or support folder (a stored path never
// sends a delete elsewhere).
bool insideAppFolders(const QString& path) {
    if (path.isEmpty()) return false;
    const QString file = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    for (const QString& root : {AppDocumentsFolder::path(), AppSupportFolder::path()}) {
        if (root.isEmpty()) continue;
        if (file.startsWith(QDir::cleanPath(QDir(root).absolutePath()) + QLatin1Char('/'))) return true;
    }
    return false;
}

}  // namespace account_hold_detail

using namespace account_hold_detail;

const QList<AccountHold::HeldTable>& AccountHold::heldTables() {
    static const QList<HeldTable> tables{
        {"annotation_sync_queue", "1"},
        {"offline_study_events", "synced = 0"},
        {"discussion_drafts", "submitted = 0"},
        {"active_exam_state", "1"},
    };
    return tables;
}

const QStringList& AccountHold::heldBoxes() {
    static const QStringList boxes{QStringLiteral("active_mcq_sessions"), QStringLiteral("mcq_session_backups")};
    return boxes;
}

const QStringList& AccountHold::clearedBoxes() {
    static const QStringList boxes{QStringLiteral("mcq_cache"),     QStringLiteral("mock_cache"),      QStringLiteral("downloads"),
                                   QStringLiteral("user_progress"), QStringLiteral("vozaza_data"),     QStringLiteral("error_book_data"),
                                   QStringLiteral("brain_data"),    QStringLiteral("annotations"),     QStringLiteral("bookmarks"),
                                   QStringLiteral("conflict_log"),  QStringLiteral("auth_data")};
    return boxes;
}

const QStringList& AccountHold::clearedTables() {
    static const QStringList tables{QString::fromLatin1(AppDatabase::kNotesTable), QString::fromLatin1(AppDatabase::kVideoTable)};
    return tables;
}

QString AccountHold::heldBoxName(const QString& ownerId, const QString& box) {
    // The id is hashed: box names become file names.
    const QByteArray tag = QCryptographicHash::hash(ownerId.toUtf8(), QCryptographicHash::Sha256).toHex().left(16);
    return QStringLiteral("held_%1_%2").arg(QString::fromLatin1(tag), box);
}

void AccountHold::leave(const QString& ownerId) {
    attempt("holding unsent rows", [&] { holdTables(ownerId); });
    attempt("holding sessions in progress", [&] { holdBoxes(ownerId); });
    attempt("clearing per-user boxes", [] { clearBoxes(); });
    attempt("clearing downloads", [] { clearDownloads(); });
}

int AccountHold::release(const QString& ownerId) {
    if (ownerId.isEmpty()) return 0;
    int back = 0;
    attempt("releasing held rows", [&] { back += releaseTables(ownerId); });
    attempt("releasing held sessions", [&] { back += releaseBoxes(ownerId); });
    if (back > 0) qCInfo(lcDashboard) << "gave back" << back << "held items to the student who signed in";
    return back;
}

void AccountHold::watchSignIns() {
    static bool wired = false;
    if (wired) return;
    wired = true;
    Preferences& prefs = Preferences::instance();
    // A sign-in after an expired one need not be the same student, and no sign-out ran in
    // between: when the profile names another student, the previous one's work is held as a
    // sign-out would have held it, so the new student never sees or resumes it.
    auto last = std::make_shared<QString>(prefs.getString(QStringLiteral("user_id")).value_or(QString()));
    QObject::connect(&prefs, &Preferences::changed, &prefs, [last](const QString& key) {
        if (key != QLatin1String("user_id")) return;
        const QString owner = Preferences::instance().getString(key).value_or(QString());
        const QString previous = std::exchange(*last, owner);
        if (!previous.isEmpty() && !owner.isEmpty() && previous != owner) leave(previous);
        if (!owner.isEmpty()) release(owner);
    });
}

void AccountHold::holdTables(const QString& ownerId) {
    SQLite::Database& db = AppDatabase::instance().database();
    ensureHeldTable(db);
    SQLite::Transaction transaction(db);
    for (const HeldTable& held : heldTables()) {
        if (!tableExists(db, held.table)) continue;
        SQLite::Statement rows(db, std::string("SELECT * FROM ") + held.table + " WHERE " + held.keepWhere);
        SQLite::Statement keep(db, std::string("INSERT INTO ") + kHeldRowsTable + " (owner_id, table_name, row_json) VALUES (?, ?, ?)");
        while (rows.executeStep()) {
            keep.bind(1, ownerId.toStdString());
            keep.bind(2, held.table);
            keep.bind(3, rowOf(rows).dump());
            keep.exec();
            keep.reset();
        }
        db.exec(std::string("DELETE FROM ") + held.table);
    }
    // Offline-queue rows written before the student's id was known carry no owner: they are
    // the leaving student's (or, when even that id is unknown, nobody's) and never go out for
    // the next one.
    if (tableExists(db, "offline_queue")) {
        SQLite::Statement stamp(db, "UPDATE offline_queue SET owner_id = ? WHERE owner_id = ''");
        stamp.bind(1, ownerId.isEmpty() ? std::string(kNobody) : ownerId.toStdString());
        stamp.exec();
    }
    transaction.commit();
}

int AccountHold::releaseTables(const QString& ownerId) {
    SQLite::Database& db = AppDatabase::instance().database();
    ensureHeldTable(db);
    int back = 0;
    SQLite::Transaction transaction(db);
    SQLite::Statement held(db, std::string("SELECT table_name, row_json FROM ") + kHeldRowsTable + " WHERE owner_id = ? ORDER BY id");
    held.bind(1, ownerId.toStdString());
    while (held.executeStep()) {
        const std::string table = held.getColumn(0).getString();
        bool known = false;
        for (const HeldTable& t : heldTables()) known = known || table == t.table;
        if (!known || !tableExists(db, table.c_str())) continue;
        const Json row = json_kit::parse(QByteArray::fromStdString(held.getColumn(1).getString()));
        if (!row.is_object()) continue;
        // Row ids are given anew: the student's newer rows may hold the old ones.
        std::vector<std::string> columns;
        for (auto it = row.begin(); it != row.end(); ++it)
            if (it.key() != "id" && plainIdentifier(it.key())) columns.push_back(it.key());
        if (columns.empty()) continue;
        std::string names, marks;
        for (const std::string& c : columns) {
            names += (names.empty() ? "" : ", ") + c;
            marks += marks.empty() ? "?" : ", ?";
        }
        SQLite::Statement insert(db, "INSERT OR IGNORE INTO " + table + " (" + names + ") VALUES (" + marks + ")");
        for (size_t i = 0; i < columns.size(); ++i) bindValue(insert, int(i) + 1, row.at(columns[i]));
        back += insert.exec();
    }
    // Rows queued in this session before the profile named the student are the student's.
    if (tableExists(db, "offline_queue")) {
        SQLite::Statement adopt(db, "UPDATE offline_queue SET owner_id = ? WHERE owner_id = ''");
        adopt.bind(1, ownerId.toStdString());
        back += adopt.exec();
    }
    SQLite::Statement drop(db, std::string("DELETE FROM ") + kHeldRowsTable + " WHERE owner_id = ?");
    drop.bind(1, ownerId.toStdString());
    drop.exec();
    transaction.commit();
    return back;
}

void AccountHold::holdBoxes(const QString& ownerId) {
    BoxStore& store = BoxStore::instance();
    for (const QString& name : heldBoxes()) {
        if (!store.isOpen(name) && !store.boxExists(name)) continue;
        Box& from = store.openBox(name);
        const auto entries = from.entries();
        if (!entries.empty()) store.openBox(heldBoxName(ownerId, name)).putAll(entries);
        store.closeBox(heldBoxName(ownerId, name));
        from.clear();
    }
}

int AccountHold::releaseBoxes(const QString& ownerId) {
    BoxStore& store = BoxStore::instance();
    int back = 0;
    for (const QString& name : heldBoxes()) {
        const QString heldName = heldBoxName(ownerId, name);
        if (!store.boxExists(heldName)) continue;
        Box& target = store.openBox(name);
        std::vector<std::pair<QString, Json>> missing;
        for (auto& [key, value] : store.openBox(heldName).entries())
            if (!target.containsKey(key)) missing.emplace_back(key, value);
        target.putAll(missing);
        back += int(missing.size());
        store.deleteBoxFromDisk(heldName);
    }
    return back;
}

void AccountHold::clearBoxes() {
    BoxStore& store = BoxStore::instance();
    for (const QString& name : clearedBoxes()) {
        try {
            // An open box is emptied in place: the services that hold it keep a usable box.
            if (Box* open = store.box(name)) open->clear();
            else if (store.boxExists(name)) store.deleteBoxFromDisk(name);
        } catch (const std::exception& e) {
            qCWarning(lcDashboard).noquote() << "sign-out: box" << name << "not cleared:" << e.what();
            store.deleteBoxFromDisk(name);
        }
    }
}

void AccountHold::clearDownloads() {
    SQLite::Database& db = AppDatabase::instance().database();
    const QList<QPair<QString, const char*>> fileColumns{{QString::fromLatin1(AppDatabase::kNotesTable), "notePath"},
                                                          {QString::fromLatin1(AppDatabase::kVideoTable), "videoPath"}};
    for (const auto& [table, column] : fileColumns) {
        if (!tableExists(db, table.toLatin1().constData())) continue;
        SQLite::Statement files(db, "SELECT " + std::string(column) + " FROM " + table.toStdString());
        while (files.executeStep()) {
            const QString path = QString::fromStdString(files.getColumn(0).getString());
            if (insideAppFolders(path)) QFile::remove(path);
        }
        db.exec("DELETE FROM " + table.toStdString());
    }
    // Papers and PDFs fetched ahead for the student's own schedule and reading.
    for (const QString& folder : {MockPrefetchService::folder(), NotesPrefetchService::folder()})
        if (insideAppFolders(folder)) QDir(folder).removeRecursively();
}
