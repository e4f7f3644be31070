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
#include <algorithm>
#include <functional>
#include <QMap>

#include "app/models/json_kit.h"
#include "app/modules/dashboard/store/dashboard_log.h"
#include "app/services/prefetch/mock_prefetch_service.h"
#include "app/services/prefetch/notes_prefetch_service.h"
#include "app/services/storage/account_data_registry.h"
#include "app/services/storage/app_database.h"
#include "app/services/storage/app_documents_folder.h"
#include "app/services/storage/app_support_folder.h"
#include "app/services/storage/box.h"
#include "app/services/storage/box_store.h"
#include "app/services/storage/preferences.h"
#include "app/services/storage/secure_hive.h"
#include "app/services/storage/sqlite_privacy.h"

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

// Moves the rows of `table` that `keepWhere` picks into the held-rows table of the same file,
// under the owner, and empties `table`; one transaction, so a crash keeps them in one place.
void moveRowsAside(SQLite::Database& db, const std::string& table, const std::string& keepWhere, const QString& ownerId) {
    if (!tableExists(db, table.c_str())) return;
    SQLite::Statement rows(db, "SELECT * FROM " + table + " WHERE " + keepWhere);
    SQLite::Statement keep(db, std::string("INSERT INTO ") + AccountHold::kHeldRowsTable + " (owner_id, table_name, row_json) VALUES (?, ?, ?)");
    while (rows.executeStep()) {
        keep.bind(1, ownerId.toStdString());
        keep.bind(2, table);
        keep.bind(3, rowOf(rows).dump());
        keep.exec();
        keep.reset();
    }
    db.exec("DELETE FROM " + table);
}

int insertRow(SQLite::Database& db, const std::string& table, const Json& row) {
    if (!row.is_object()) return 0;
    // Row ids are given anew: the student's newer rows may hold the old ones.
    std::vector<std::string> columns;
    for (auto it = row.begin(); it != row.end(); ++it)
        if (it.key() != "id" && plainIdentifier(it.key())) columns.push_back(it.key());
    if (columns.empty()) return 0;
    std::string names, marks;
    for (const std::string& c : columns) {
        names += (names.empty() ? "" : ", ") + c;
        marks += marks.empty() ? "?" : ", ?";
    }
    SQLite::Statement insert(db, "INSERT OR IGNORE INTO " + table + " (" + names + ") VALUES (" + marks + ")");
    for (size_t i = 0; i < columns.size(); ++i) bindValue(insert, int(i) + 1, row.at(columns[i]));
    return insert.exec();
}

// Puts the owner's held rows of the tables `known` accepts back where they came from. A row
// whose table is not there (yet) stays held.
int moveRowsBack(SQLite::Database& db, const QString& ownerId, const std::function<bool(const std::string&)>& known) {
    ensureHeldTable(db);
    int back = 0;
    SQLite::Statement held(db, std::string("SELECT id, table_name, row_json FROM ") + AccountHold::kHeldRowsTable + " WHERE owner_id = ? ORDER BY id");
    held.bind(1, ownerId.toStdString());
    SQLite::Statement drop(db, std::string("DELETE FROM ") + AccountHold::kHeldRowsTable + " WHERE id = ?");
    while (held.executeStep()) {
        const std::string table = held.getColumn(1).getString();
        if (!known(table) || !tableExists(db, table.c_str())) continue;
        back += insertRow(db, table, json_kit::parse(QByteArray::fromStdString(held.getColumn(2).getString())));
        drop.bind(1, held.getColumn(0).getInt64());
        drop.exec();
        drop.reset();
    }
    return back;
}

// A declared SQLite file of the app-support folder, when it is there.
std::unique_ptr<SQLite::Database> openDeclared(const QString& file) {
    if (!AccountDataRegistry::plainName(file)) return nullptr;
    const QString path = AppSupportFolder::filePath(file);
    if (!QFileInfo::exists(path)) return nullptr;
    auto db = std::make_unique<SQLite::Database>(path.toStdString(), SQLite::OPEN_READWRITE);
    // The store that owns the file may be writing to it right now.
    db->setBusyTimeout(5000);
    SqlitePrivacy::overwriteDeleted(*db);
    return db;
}

// The declared tables, grouped by their file.
QMap<QString, QStringList> tablesByFile(const QList<AccountData::Table> AccountData::*member) {
    QMap<QString, QStringList> out;
    for (const AccountData& d : AccountDataRegistry::declared())
        for (const AccountData::Table& t : d.*member)
            if (plainIdentifier(t.table.toStdString()) && !out[t.file].contains(t.table)) out[t.file] << t.table;
    return out;
}

// The stored keys a declared name stands for: itself, or for a name ending in "*" every key
// that begins with what comes before it (a family of keys, one per tour).
QStringList heldPreferenceKeys(const QStringList& declared, const QStringList& stored) {
    QStringList out;
    for (const QString& name : declared) {
        if (!name.endsWith(QLatin1Char('*'))) {
            if (!out.contains(name)) out << name;
            continue;
        }
        const QString prefix = name.chopped(1);
        for (const QString& key : stored)
            if (key.startsWith(prefix) && !out.contains(key)) out << key;
    }
    return out;
}

QStringList declaredNames(const QStringList AccountData::*member) {
    QStringList out;
    for (const AccountData& d : AccountDataRegistry::declared())
        for (const QString& name : d.*member)
            if (!out.contains(name)) out << name;
    return out;
}

// The list of `now` with the items of `held` it lacks, when both are lists (or texts of JSON
// lists, kept as text); none otherwise.
std::optional<Json> mergedLists(const Json& now, const Json& held) {
    const bool texts = now.is_string() && held.is_string();
    const Json a = texts ? json_kit::parse(now.get<std::string>()) : now;
    const Json b = texts ? json_kit::parse(held.get<std::string>()) : held;
    if (!a.is_array() || !b.is_array()) return std::nullopt;
    Json merged = a;
    for (const Json& item : b)
        if (std::find(merged.begin(), merged.end(), item) == merged.end()) merged.push_back(item);
    return texts ? Json(merged.dump()) : merged;
}

// The held-rows table name that keeps a preference.
constexpr const char* kPreferenceRow = "(preference)";

}  // namespace account_hold_detail

using namespace account_hold_detail;

const QList<AccountHold::HeldTable>& AccountHold::heldTables() {
    static const QList<HeldTable> tables{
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
    attempt("holding unsent preferences", [&] { holdPreferences(ownerId); });
    holdDeclaredTables(ownerId);
    attempt("clearing declared stores", [] { clearDeclared(); });
    attempt("holding sessions in progress", [&] { holdBoxes(ownerId); });
    attempt("clearing per-user boxes", [] { clearBoxes(); });
    attempt("clearing downloads", [] { clearDownloads(); });
}

int AccountHold::release(const QString& ownerId) {
    if (ownerId.isEmpty()) return 0;
    int back = 0;
    attempt("releasing held rows", [&] { back += releaseTables(ownerId); });
    attempt("releasing held sessions", [&] { back += releaseBoxes(ownerId); });
    attempt("releasing held preferences", [&] { back += releasePreferences(ownerId); });
    back += releaseDeclaredTables(ownerId);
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
    for (const HeldTable& held : heldTables()) moveRowsAside(db, held.table, held.keepWhere, ownerId);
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
    SQLite::Transaction transaction(db);
    int back = moveRowsBack(db, ownerId, [](const std::string& table) {
        for (const HeldTable& t : heldTables())
            if (table == t.table) return true;
        return false;
    });
    // Rows queued in this session before the profile named the student are the student's.
    if (tableExists(db, "offline_queue")) {
        SQLite::Statement adopt(db, "UPDATE offline_queue SET owner_id = ? WHERE owner_id = ''");
        adopt.bind(1, ownerId.toStdString());
        back += adopt.exec();
    }
    transaction.commit();
    return back;
}

void AccountHold::holdDeclaredTables(const QString& ownerId) {
    const auto byFile = tablesByFile(&AccountData::heldTables);
    for (auto it = byFile.cbegin(); it != byFile.cend(); ++it) {
        attempt("holding a declared store", [&] {
            auto db = openDeclared(it.key());
            if (!db) return;
            ensureHeldTable(*db);
            SQLite::Transaction transaction(*db);
            for (const QString& table : it.value()) moveRowsAside(*db, table.toStdString(), "1", ownerId);
            transaction.commit();
        });
    }
}

int AccountHold::releaseDeclaredTables(const QString& ownerId) {
    int back = 0;
    const auto byFile = tablesByFile(&AccountData::heldTables);
    for (auto it = byFile.cbegin(); it != byFile.cend(); ++it) {
        attempt("releasing a declared store", [&] {
            auto db = openDeclared(it.key());
            if (!db) return;
            const QStringList tables = it.value();
            SQLite::Transaction transaction(*db);
            back += moveRowsBack(*db, ownerId, [&tables](const std::string& t) { return tables.contains(QString::fromStdString(t)); });
            transaction.commit();
        });
    }
    return back;
}

void AccountHold::holdPreferences(const QString& ownerId) {
    const QStringList held = declaredNames(&AccountData::heldPreferences);
    QStringList keys = held;
    for (const QString& key : heldPreferenceKeys(declaredNames(&AccountData::keptPreferences), Preferences::instance().keys()))
        if (!keys.contains(key)) keys << key;
    if (keys.isEmpty()) return;
    SQLite::Database& db = AppDatabase::instance().database();
    ensureHeldTable(db);
    SQLite::Transaction transaction(db);
    SQLite::Statement keep(db, std::string("INSERT INTO ") + kHeldRowsTable + " (owner_id, table_name, row_json) VALUES (?, ?, ?)");
    for (const QString& key : keys) {
        const std::optional<Json> value = Preferences::instance().value(key);
        if (!value) continue;
        keep.bind(1, ownerId.toStdString());
        keep.bind(2, kPreferenceRow);
        keep.bind(3, Json{{"key", key.toStdString()}, {"value", *value}}.dump());
        keep.exec();
        keep.reset();
    }
    transaction.commit();
    // The preferences themselves go with the rest of them at the end of the sign-out; removed
    // here too so that a sign-in over an expired one never finds them.
    for (const QString& key : held) Preferences::instance().remove(key);
}

int AccountHold::releasePreferences(const QString& ownerId) {
    SQLite::Database& db = AppDatabase::instance().database();
    ensureHeldTable(db);
    int back = 0;
    SQLite::Transaction transaction(db);
    SQLite::Statement held(db, std::string("SELECT row_json FROM ") + kHeldRowsTable + " WHERE owner_id = ? AND table_name = ? ORDER BY id");
    held.bind(1, ownerId.toStdString());
    held.bind(2, kPreferenceRow);
    while (held.executeStep()) {
        const Json row = json_kit::parse(QByteArray::fromStdString(held.getColumn(0).getString()));
        const Json key = json_kit::valueAt(row, "key");
        if (!key.is_string() || !row.contains("value")) continue;
        const QString name = QString::fromStdString(key.get<std::string>());
        Json value = row.at("value");
        // What the student queued since signing in joins what was held (lists), or wins.
        if (const std::optional<Json> now = Preferences::instance().value(name)) {
            const std::optional<Json> merged = mergedLists(*now, value);
            if (!merged) continue;
            value = *merged;
        }
        Preferences::instance().setValue(name, value);
        ++back;
    }
    SQLite::Statement drop(db, std::string("DELETE FROM ") + kHeldRowsTable + " WHERE owner_id = ? AND table_name = ?");
    drop.bind(1, ownerId.toStdString());
    drop.bind(2, kPreferenceRow);
    drop.exec();
    transaction.commit();
    return back;
}

void AccountHold::clearDeclared() {
    BoxStore& store = BoxStore::instance();
    for (const QString& name : declaredNames(&AccountData::clearedBoxes)) {
        attempt("clearing a declared box", [&] {
            if (Box* open = store.box(name)) open->clear();
            else if (store.boxExists(name)) store.deleteBoxFromDisk(name);
        });
    }
    const auto byFile = tablesByFile(&AccountData::clearedTables);
    for (auto it = byFile.cbegin(); it != byFile.cend(); ++it) {
        attempt("clearing a declared table", [&] {
            const bool notes = it.key() == QFileInfo(AppDatabase::instance().path()).fileName();
            std::unique_ptr<SQLite::Database> other = notes ? nullptr : openDeclared(it.key());
            SQLite::Database* db = notes ? &AppDatabase::instance().database() : other.get();
            if (!db) return;
            for (const QString& table : it.value())
                if (tableExists(*db, table.toLatin1().constData())) db->exec("DELETE FROM " + table.toStdString());
        });
    }
    Preferences& prefs = Preferences::instance();
    for (const QString& key : declaredNames(&AccountData::clearedPreferences)) prefs.remove(key);
    for (const QString& name : declaredNames(&AccountData::clearedFiles)) {
        if (!AccountDataRegistry::plainName(name)) continue;
        const QFileInfo info(AppSupportFolder::filePath(name));
        if (info.isDir() && !info.isSymLink()) QDir(info.absoluteFilePath()).removeRecursively();
        else if (info.exists() || info.isSymLink()) QFile::remove(info.absoluteFilePath());
    }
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
    // A lecture half-downloaded by this or an earlier run is the leaving student's too, whether
    // or not the download queue was started in this run.
    AppDocumentsFolder::removePartialLectures();
    // Papers and PDFs fetched ahead for the student's own schedule and reading.
    for (const QString& folder : {MockPrefetchService::folder(), NotesPrefetchService::folder()})
        if (insideAppFolders(folder)) QDir(folder).removeRecursively();
}
