/*
 * Opens, creates, converts and removes box files, and owns the open boxes in a map keyed by
 * lower-cased name. Opening looks in that map first, then reads the key state from the file's
 * "meta" table, and either initialises a new file, refuses a mismatch, or checks the key before
 * handing out a Box. The reference stays valid until the box is closed, which deleting, setting
 * aside and sealing a box also do. Failures surface as BoxError, whose kind separates refusals
 * from files that cannot be used.
 */
#include "app/services/storage/box_store.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <SQLiteCpp/SQLiteCpp.h>
#include <filesystem>

#include "app/services/storage/app_support_folder.h"
#include "app/services/storage/box_cipher.h"
#include "app/services/storage/box_error.h"
#include "app/services/storage/storage_log.h"
#include "app/services/storage/private_folder.h"
#include "app/services/storage/sqlite_privacy.h"

namespace {
// Sealed into each new sealed box and compared by checkKey. Changing the text would make existing
// sealed boxes report WrongKey.
constexpr auto kKeyCheckText = "box-key-check";
// Recorded in a sealed box whose values are bound to their keys (see bindValuesToTheirKeys).
constexpr auto kBindingMeta = "value_binding";
constexpr auto kBoundToKey = "box+key";
// The primary keys are what let INSERT OR REPLACE overwrite a row instead of adding a second one
// under the same key.
constexpr auto kSchema =
    "CREATE TABLE IF NOT EXISTS meta (key TEXT PRIMARY KEY, value BLOB);"
    "CREATE TABLE IF NOT EXISTS entries (key TEXT PRIMARY KEY, value BLOB NOT NULL);";

QByteArray blobOfBoxStore(const SQLite::Column& column) {
    return QByteArray(static_cast<const char*>(column.getBlob()), column.getBytes());
}

void setMeta(SQLite::Database& db, const char* key, const QByteArray& value) {
    SQLite::Statement insert(db, "INSERT OR REPLACE INTO meta(key, value) VALUES(?, ?)");
    insert.bind(1, key);
    insert.bind(2, value.constData(), int(value.size()));
    insert.exec();
}

// A missing row gives nullopt, which callers treat differently from any stored value.
std::optional<QByteArray> meta(SQLite::Database& db, const char* key) {
    SQLite::Statement query(db, "SELECT value FROM meta WHERE key = ?");
    query.bind(1, key);
    if (!query.executeStep()) return std::nullopt;
    return blobOfBoxStore(query.getColumn(0));
}

// Writes the schema and the key state of a new box file.
void initialiseBox(SQLite::Database& db, const QString& name, const QByteArray& key) {
    // Tables and key state appear together or not at all. After a crash midway the file still has
    // no tables, so recordedState takes it for new at the next opening.
    SQLite::Transaction transaction(db);
    db.exec(kSchema);
    setMeta(db, "sealed", key.isEmpty() ? "0" : "1");
    if (!key.isEmpty()) {
        // Bound to the box name alone, not through Box::associatedData; checkKey has to open it
        // with exactly the same data.
        setMeta(db, "key_check", BoxCipher::seal(key, name.toUtf8(), kKeyCheckText));
        // New values are bound to their keys from the start, so this marker makes
        // bindValuesToTheirKeys return at once for this box.
        setMeta(db, kBindingMeta, kBoundToKey);
    }
    transaction.commit();
}

// Earlier files bound their sealed values to the box name alone, so values could be swapped
// between keys unnoticed. Such a box is rewritten once, in one transaction, with each value bound
// to its key as well; a value that does not open is left as it was (it was unreadable before).
void bindValuesToTheirKeys(SQLite::Database& db, const QString& name, const QByteArray& key) {
    // A file without the marker yields nullopt, which differs from the expected value and leads to
    // the rewrite.
    if (meta(db, kBindingMeta) == std::optional<QByteArray>(kBoundToKey)) return;
    SQLite::Transaction transaction(db);
    // The new values are gathered first and the inner block finalizes the reader, so no row is
    // updated while the same table is being scanned.
    std::vector<std::pair<std::string, QByteArray>> rebound;
    {
        SQLite::Statement read(db, "SELECT key, value FROM entries");
        while (read.executeStep()) {
            const std::string entryKey = read.getColumn(0).getString();
            const auto plain = BoxCipher::open(key, name.toUtf8(), blobOfBoxStore(read.getColumn(1)));
            if (!plain) continue;
            rebound.emplace_back(entryKey, BoxCipher::seal(key, Box::associatedData(name, QString::fromStdString(entryKey)), *plain));
        }
    }
    SQLite::Statement update(db, "UPDATE entries SET value = ? WHERE key = ?");
    for (const auto& [entryKey, value] : rebound) {
        // A statement that has run must be reset before new values can be bound to it; on the
        // first pass this does nothing.
        update.reset();
        update.bind(1, value.constData(), int(value.size()));
        update.bind(2, entryKey);
        update.exec();
    }
    // Committed together with the values, so an interruption leaves the old values without the
    // marker, and the next opening does the whole rewrite again.
    setMeta(db, kBindingMeta, kBoundToKey);
    transaction.commit();
}

// The key state recorded in an existing file: true sealed, false plain, nothing for a new file.
std::optional<bool> recordedState(SQLite::Database& db, const QString& name) {
    if (!db.tableExists("meta")) {
        // A file with no schema objects counts as new. One that holds other tables but no "meta"
        // belongs to something else and is rejected before box tables are added to it.
        if (db.execAndGet("SELECT COUNT(*) FROM sqlite_master").getInt() == 0) return std::nullopt;
        throw BoxError(BoxError::Kind::Unreadable, QStringLiteral("%1 is not a box file").arg(name));
    }
    const std::optional<QByteArray> sealed = meta(db, "sealed");
    if (!sealed) throw BoxError(BoxError::Kind::Unreadable, QStringLiteral("box %1 has no key state").arg(name));
    // Anything other than "1" reads as plain.
    return *sealed == "1";
}

QString stateWord(bool sealed) { return sealed ? QStringLiteral("sealed") : QStringLiteral("plain"); }

// Detects a wrong key at opening, before any entry is read. A missing "key_check" row is treated
// like one that does not open, so both end in WrongKey.
void checkKey(SQLite::Database& db, const QString& name, const QByteArray& key) {
    const std::optional<QByteArray> check = meta(db, "key_check");
    const std::optional<QByteArray> opened = check ? BoxCipher::open(key, name.toUtf8(), *check) : std::nullopt;
    if (!opened || *opened != kKeyCheckText) {
        qCDebug(lcStorage).noquote() << "[BoxStore] refusing to open" << name << ": it was sealed with another key";
        throw BoxError(BoxError::Kind::WrongKey, QStringLiteral("box %1 was sealed with another key").arg(name));
    }
}
}  // namespace

BoxStore& BoxStore::instance() {
    // Never deleted, so no static destructor closes the boxes at exit; they close only through
    // calls such as closeAll().
    static BoxStore* store = new BoxStore();
    return *store;
}

// Boxes already open keep the file they were opened from, since openBox consults open_ before it
// builds a path.
void BoxStore::setFolder(const QString& folder) {
    folder_ = folder;
    if (!folder.isEmpty()) PrivateFolder::ensure(folder);
}

QString BoxStore::folder() const { return folder_.isEmpty() ? AppSupportFolder::path() : folder_; }

// "Drafts" and "drafts" are therefore one box, in the map as well as on disk. Normalizing twice
// changes nothing, so methods can pass on names that are already normalized.
QString BoxStore::normalizedName(const QString& name) { return name.toLower(); }

QString BoxStore::filePath(const QString& name) const {
    return QDir(folder()).filePath(normalizedName(name) + QStringLiteral(".box"));
}

// With `create` false a missing file is an error instead of becoming a new empty one.
std::unique_ptr<SQLite::Database> BoxStore::openFile(const QString& path, const QString& name, bool create) const {
    try {
        const int flags = SQLite::OPEN_READWRITE | (create ? SQLite::OPEN_CREATE : 0);
        auto db = std::make_unique<SQLite::Database>(path.toStdString(), flags);
        // SQLite does not read the file when it opens it; this first statement does, so a file
        // that is not a database fails here and becomes Unreadable.
        db->exec("PRAGMA journal_mode=WAL");
        // With WAL this keeps the file consistent, but a power loss may drop the latest commits;
        // AppDatabase uses FULL instead.
        db->exec("PRAGMA synchronous=NORMAL");
        SqlitePrivacy::overwriteDeleted(*db);
        return db;
    } catch (const std::exception& e) {
        throw BoxError(BoxError::Kind::Unreadable, QStringLiteral("box %1 cannot be opened: %2").arg(name, QString::fromUtf8(e.what())));
    }
}

// An empty key asks for a plain box, any other key for a sealed one. The state asked for must
// match the open box or the file; a box is never converted here, which is the task of
// sealPlainBox.
Box& BoxStore::openBox(const QString& rawName, const QByteArray& key) {
    const QString name = normalizedName(rawName);
    const bool wantSealed = !key.isEmpty();
    // An open box is shared, so a second caller gets the same object, but only with the same seal
    // state and the same key.
    if (Box* existing = box(name)) {
        if (existing->isSealed() != wantSealed) {
            qCDebug(lcStorage).noquote() << "[BoxStore] refusing to open" << name << stateWord(wantSealed) << ": it is open"
                               << stateWord(existing->isSealed());
            throw BoxError(BoxError::Kind::KeyStateMismatch, QStringLiteral("box %1 is open %2").arg(name, stateWord(existing->isSealed())));
        }
        if (wantSealed && existing->key_ != key) {
            qCDebug(lcStorage).noquote() << "[BoxStore] refusing to open" << name << ": it is open with another key";
            throw BoxError(BoxError::Kind::WrongKey, QStringLiteral("box %1 is open with another key").arg(name));
        }
        return *existing;
    }
    // Checked before openFile, which would otherwise leave a new empty file behind for a request
    // that is refused.
    if (wantSealed && key.size() != BoxCipher::kKeySize)
        throw BoxError(BoxError::Kind::NoKey, QStringLiteral("box %1 needs a 32-byte key").arg(name));
    std::unique_ptr<SQLite::Database> db = openFile(filePath(name), name, true);
    try {
        const std::optional<bool> stored = recordedState(*db, name);
        if (!stored) {
            initialiseBox(*db, name, key);
        } else if (*stored != wantSealed) {
            qCDebug(lcStorage).noquote() << "[BoxStore] refusing to open" << name << stateWord(wantSealed) << ": it is stored"
                               << stateWord(*stored);
            throw BoxError(BoxError::Kind::KeyStateMismatch,
                           QStringLiteral("box %1 is stored %2").arg(name, stateWord(*stored)));
        } else if (wantSealed) {
            // The key check must come first. With a wrong key no value would open, yet the marker
            // would still be stored, and older values would then never be rewritten for the right
            // key.
            checkKey(*db, name, key);
            bindValuesToTheirKeys(*db, name, key);
        }
    } catch (const BoxError&) {
        // Passed on unchanged, so a refusal such as WrongKey is not turned into Unreadable by the
        // handler below.
        throw;
    } catch (const std::exception& e) {
        throw BoxError(BoxError::Kind::Unreadable, QStringLiteral("box %1 cannot be read: %2").arg(name, QString::fromUtf8(e.what())));
    }
    // make_unique cannot reach the private constructor; BoxStore can, as a friend.
    auto opened = std::unique_ptr<Box>(new Box(name, std::move(db), key, false));
    // Taken before the pointer moves into the map. The Box stays at its heap address, so the
    // reference holds even when the map changes.
    Box& ref = *opened;
    open_[name] = std::move(opened);
    return ref;
}

Box& BoxStore::openMemoryBox(const QString& rawName, const QByteArray& key) {
    const QString name = normalizedName(rawName);
    // A name that is already open goes through openBox for its key checks, so the result can be a
    // box backed by a file.
    if (box(name)) return openBox(name, key);
    try {
        auto db = std::make_unique<SQLite::Database>(":memory:", SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        initialiseBox(*db, name, key);
        auto opened = std::unique_ptr<Box>(new Box(name, std::move(db), key, true));
        Box& ref = *opened;
        open_[name] = std::move(opened);
        return ref;
    } catch (const BoxError&) {
        throw;
    } catch (const std::exception& e) {
        throw BoxError(BoxError::Kind::Storage, QStringLiteral("memory box %1: %2").arg(name, QString::fromUtf8(e.what())));
    }
}

// Null when the box is not open. The store keeps ownership, so the pointer must not be deleted or
// held past closeBox.
Box* BoxStore::box(const QString& name) const {
    const auto it = open_.find(normalizedName(name));
    return it == open_.end() ? nullptr : it->second.get();
}

bool BoxStore::isOpen(const QString& name) const { return box(name) != nullptr; }

// Looks at the disk only, so a box that lives in memory does not count.
bool BoxStore::boxExists(const QString& name) const { return QFile::exists(filePath(name)); }

std::optional<bool> BoxStore::storedSealState(const QString& rawName) const {
    const QString name = normalizedName(rawName);
    // A memory box says nothing about the disk, so the file of the same name, if there is one, is
    // asked instead.
    if (Box* open = box(name); open && !open->isInMemory()) return open->isSealed();
    if (!boxExists(name)) return std::nullopt;
    std::unique_ptr<SQLite::Database> db = openFile(filePath(name), name, false);
    try {
        return recordedState(*db, name);
    } catch (const BoxError&) {
        throw;
    } catch (const std::exception& e) {
        throw BoxError(BoxError::Kind::Unreadable, QStringLiteral("box %1 cannot be read: %2").arg(name, QString::fromUtf8(e.what())));
    }
}

// Destroys the Box and with it the connection, so references from openBox dangle afterwards. A
// name that is not open is ignored.
void BoxStore::closeBox(const QString& name) { open_.erase(normalizedName(name)); }

void BoxStore::closeAll() { open_.clear(); }

void BoxStore::releaseMemory() {
    for (const auto& [name, box] : open_) box->releaseMemory();
}

void BoxStore::deleteBoxFromDisk(const QString& name) {
    closeBox(name);
    const QString path = filePath(name);
    // The log and shared-memory files go too, so that a new box of this name does not start beside
    // the old one's log.
    for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")}) QFile::remove(path + suffix);
}

QString BoxStore::setAsideBox(const QString& name) {
    closeBox(name);
    const QString path = filePath(name);
    // The time in milliseconds keeps copies set aside earlier from being overwritten.
    const QString aside = path + QStringLiteral(".corrupt-") + QString::number(QDateTime::currentMSecsSinceEpoch());
    // The suffix goes after the new name, as in "x.box.corrupt-17-wal" beside "x.box.corrupt-17",
    // which is where SQLite looks for the log of the renamed file.
    for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")}) {
        if (QFile::exists(path + suffix)) QFile::rename(path + suffix, aside + suffix);
    }
    return aside;
}

// Builds a sealed copy beside the plain file and then renames it over the original. The box is
// closed afterwards, so callers need openBox with the key to get a new reference.
int BoxStore::sealPlainBox(const QString& rawName, const QByteArray& key) {
    const QString name = normalizedName(rawName);
    if (key.size() != BoxCipher::kKeySize) throw BoxError(BoxError::Kind::NoKey, QStringLiteral("sealing %1 needs a key").arg(name));
    // Refuses a box already sealed (true) as well as one with no file or an empty one (nullopt);
    // only a recorded plain state passes.
    if (storedSealState(name) != std::optional<bool>(false))
        throw BoxError(BoxError::Kind::KeyStateMismatch, QStringLiteral("box %1 is not a plain box on disk").arg(name));
    closeBox(name);
    const QString path = filePath(name);
    const QString building = path + QStringLiteral(".sealing");
    // A copy left by an interrupted run would already hold rows, and the plain INSERT below would
    // fail on their keys.
    QFile::remove(building);
    int count = 0;
    try {
        {
            std::unique_ptr<SQLite::Database> plain = openFile(path, name, false);
            SQLite::Database sealed(building.toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
            // Without WAL the finished copy is a single file, so one rename moves all of it;
            // openFile switches it to WAL later.
            sealed.exec("PRAGMA journal_mode=DELETE");
            initialiseBox(sealed, name, key);
            // Begun only after initialiseBox has committed its own transaction, because SQLite
            // does not nest them.
            SQLite::Transaction transaction(sealed);
            SQLite::Statement read(*plain, "SELECT key, value FROM entries");
            SQLite::Statement insert(sealed, "INSERT INTO entries(key, value) VALUES(?, ?)");
            while (read.executeStep()) {
                // The stored plain bytes are sealed as they are, so even a value that is not
                // valid JSON is carried over.
                const QString entryKey = QString::fromStdString(read.getColumn(0).getString());
                // Uses the same binding as Box::encode, which matches the marker initialiseBox has
                // just stored.
                const QByteArray value = BoxCipher::seal(key, Box::associatedData(name, entryKey), blobOfBoxStore(read.getColumn(1)));
                insert.reset();
                insert.bind(1, read.getColumn(0).getString());
                insert.bind(2, value.constData(), int(value.size()));
                insert.exec();
                ++count;
            }
            transaction.commit();
        }
        // Both files are closed; the plain file's log was folded in on close.
        QFile::remove(path + QStringLiteral("-wal"));
        // Removed before the rename, so the sealed file never stands beside log files that
        // belonged to the plain one.
        QFile::remove(path + QStringLiteral("-shm"));
        // This rename replaces an existing target, which QFile::rename refuses to do.
        std::filesystem::rename(std::filesystem::path(building.toStdU16String()), std::filesystem::path(path.toStdU16String()));
    } catch (const std::exception& e) {
        // Drops the unfinished copy; the plain entries were only read, never changed.
        QFile::remove(building);
        throw BoxError(BoxError::Kind::Storage, QStringLiteral("sealing box %1 failed: %2").arg(name, QString::fromUtf8(e.what())));
    }
    return count;
}
