/*
 * Reads and writes the rows of one box's "entries" table. A write turns the JSON into text, seals
 * it when the box holds a key, and stores the bytes; a read takes the same path backwards through
 * decode. SQLite work that can throw runs inside guarded, so callers see BoxError only, and
 * `changed` is emitted after guarded has returned, so a failed write stays silent.
 */
#include "app/services/storage/box.h"

#include <algorithm>
#include <SQLiteCpp/SQLiteCpp.h>
#include <sqlite3.h>

#include "app/services/storage/box_cipher.h"
#include "app/services/storage/box_error.h"
#include "app/services/storage/storage_log.h"

namespace {
// Copies the bytes out, because SQLite's column memory lasts only until the statement steps again
// or is reset.
QByteArray blobOf(const SQLite::Column& column) {
    return QByteArray(static_cast<const char*>(column.getBlob()), column.getBytes());
}

// Runs `f` and turns what it throws into a Storage error naming the box and the operation.
// BoxError is itself a std::exception, so it is caught first; otherwise an Unreadable from decode
// would come out as Storage.
template <typename F>
auto guarded(const QString& box, const char* what, F&& f) {
    try {
        return f();
    } catch (const BoxError&) {
        throw;
    } catch (const std::exception& e) {
        throw BoxError(BoxError::Kind::Storage,
                       QStringLiteral("%1 of box %2 failed: %3").arg(QLatin1String(what), box, QString::fromUtf8(e.what())));
    }
}
}  // namespace

Box::Box(QString name, std::unique_ptr<SQLite::Database> db, QByteArray key, bool inMemory)
    : name_(std::move(name)), db_(std::move(db)), key_(std::move(key)), inMemory_(inMemory) {}

// Defined here because the header only forward-declares the SQLite types that the unique_ptr
// members delete. putStatement_ is declared after db_, so it is finalized before the connection
// closes.
Box::~Box() = default;

// Box "ab" with key "c" gives the bytes ab, NUL, c, while box "a" with key "bc" gives a, NUL, bc;
// without the separator both would be abc. Changing this layout makes stored sealed values
// unreadable.
QByteArray Box::associatedData(const QString& boxName, const QString& key) {
    // The name cannot hold a NUL, so no two (box, key) pairs share the bytes.
    return boxName.toUtf8() + '\0' + key.toUtf8();
}

QByteArray Box::encode(const QString& key, const Json& value) const {
    const std::string text = value.dump();
    const QByteArray plain(text.data(), static_cast<qsizetype>(text.size()));
    return isSealed() ? BoxCipher::seal(key_, associatedData(name_, key), plain) : plain;
}

Json Box::decode(const QString& key, const QByteArray& stored) const {
    QByteArray plain = stored;
    if (isSealed()) {
        std::optional<QByteArray> opened = BoxCipher::open(key_, associatedData(name_, key), stored);
        if (!opened) throw BoxError(BoxError::Kind::Unreadable, QStringLiteral("value %1 of box %2 cannot be unsealed").arg(key, name_));
        plain = std::move(*opened);
    }
    Json value = json_kit::parse(plain);
    if (value.is_discarded()) throw BoxError(BoxError::Kind::Unreadable, QStringLiteral("value %1 of box %2 is not JSON").arg(key, name_));
    return value;
}

// No row gives nullopt, while a stored JSON null gives an optional that holds null. A value that
// cannot be decoded throws instead of passing for a missing one.
std::optional<Json> Box::get(const QString& key) const {
    return guarded(name_, "read", [&]() -> std::optional<Json> {
        SQLite::Statement query(*db_, "SELECT value FROM entries WHERE key = ?");
        query.bind(1, key.toStdString());
        if (!query.executeStep()) return std::nullopt;
        return decode(key, blobOf(query.getColumn(0)));
    });
}

bool Box::containsKey(const QString& key) const {
    return guarded(name_, "lookup", [&] {
        SQLite::Statement query(*db_, "SELECT 1 FROM entries WHERE key = ?");
        query.bind(1, key.toStdString());
        return query.executeStep();
    });
}

void Box::writeOne(const QString& key, const Json& value) {
    const QByteArray stored = encode(key, value);
    // Prepared on the first write and kept, so a long putAll does not parse the SQL again for each
    // pair.
    if (!putStatement_) putStatement_ = std::make_unique<SQLite::Statement>(*db_, "INSERT OR REPLACE INTO entries(key, value) VALUES(?, ?)");
    SQLite::Statement& insert = *putStatement_;
    insert.reset();
    insert.clearBindings();
    insert.bind(1, key.toStdString());
    insert.bind(2, stored.constData(), int(stored.size()));
    insert.exec();
}

void Box::put(const QString& key, const Json& value) {
    guarded(name_, "write", [&] {
        writeOne(key, value);
        return 0;
    });
    emit changed();
}

void Box::putAll(const std::vector<std::pair<QString, Json>>& entries) {
    guarded(name_, "write", [&] {
        // An exception before commit() destroys the transaction, which rolls back the pairs
        // already written. When a key appears twice in `entries`, the later value wins.
        SQLite::Transaction transaction(*db_);
        for (const auto& [key, value] : entries) writeOne(key, value);
        transaction.commit();
        return 0;
    });
    emit changed();
}

void Box::remove(const QString& key) {
    guarded(name_, "delete", [&] {
        SQLite::Statement del(*db_, "DELETE FROM entries WHERE key = ?");
        del.bind(1, key.toStdString());
        return del.exec();
    });
    emit changed();
}

void Box::clear() {
    guarded(name_, "clear", [&] { return db_->exec("DELETE FROM entries"); });
    emit changed();
}

void Box::compact() {
    guarded(name_, "compact", [&] { return db_->exec("VACUUM"); });
}

void Box::releaseMemory() { sqlite3_db_release_memory(db_->getHandle()); }

int Box::limitPages(int pages) {
    return guarded(name_, "limit", [&] {
        // Zero and negative figures become 1, and SQLite raises a limit below the current size to
        // that size: limitPages(0) on a 10-page file returns 10.
        return db_->execAndGet("PRAGMA max_page_count = " + std::to_string(std::max(1, pages))).getInt();
    });
}

// Counts rows without decoding them, so it can exceed what entries() returns when some values are
// unreadable.
int Box::size() const {
    return guarded(name_, "count", [&] { return db_->execAndGet("SELECT COUNT(*) FROM entries").getInt(); });
}

QStringList Box::keys() const {
    return guarded(name_, "read", [&] {
        QStringList list;
        SQLite::Statement query(*db_, "SELECT key FROM entries ORDER BY key");
        while (query.executeStep()) list.append(QString::fromStdString(query.getColumn(0).getString()));
        return list;
    });
}

std::vector<std::pair<QString, Json>> Box::entries() const {
    return guarded(name_, "read", [&] {
        std::vector<std::pair<QString, Json>> list;
        SQLite::Statement query(*db_, "SELECT key, value FROM entries ORDER BY key");
        while (query.executeStep()) {
            const QString key = QString::fromStdString(query.getColumn(0).getString());
            // The inner try covers decoding alone, so one damaged value costs one entry, while a
            // failing executeStep still ends the whole read with an error.
            try {
                list.emplace_back(key, decode(key, blobOf(query.getColumn(1))));
            } catch (const BoxError& e) {
                qCDebug(lcStorage).noquote() << "[BoxStore] skipping an unreadable entry:" << e.what();
            }
        }
        return list;
    });
}

QList<Json> Box::values() const {
    QList<Json> list;
    for (auto& [key, value] : entries()) list.append(std::move(value));
    return list;
}
