#pragma once
#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "app/core/app_export.h"
#include "app/models/json_kit.h"

namespace SQLite {
class Database;
class Statement;
}

// One named key-value box: a SQLite file of key → JSON value. A box opened with the key keeps
// every value sealed (AES-256-GCM, fresh nonce per write, the box name and the entry's key as
// associated data, so a value moved to another box or another key does not open); a plain box
// keeps JSON text. Operations throw BoxError on failure. Made by BoxStore only. Every write that
// succeeded (put, putAll, remove, clear) emits `changed`, so indexes built from a box follow it.
class APP_EXPORT Box : public QObject {
    Q_OBJECT
public:
    ~Box();
    Box(const Box&) = delete;
    Box& operator=(const Box&) = delete;

    const QString& name() const { return name_; }
    // What a sealed value of `key` in box `boxName` is bound to.
    static QByteArray associatedData(const QString& boxName, const QString& key);
    bool isSealed() const { return !key_.isEmpty(); }
    // True for a box that lives in memory only (see BoxStore::openMemoryBox).
    bool isInMemory() const { return inMemory_; }

    std::optional<Json> get(const QString& key) const;
    bool containsKey(const QString& key) const;
    void put(const QString& key, const Json& value);
    // Writes all pairs in one transaction: all of them or none.
    void putAll(const std::vector<std::pair<QString, Json>>& entries);
    void remove(const QString& key);
    void clear();
    // Rewrites the file without its free pages (memory pressure); the entries stay.
    void compact();
    // Gives back the connection's cached pages that no statement holds; the file is untouched.
    void releaseMemory();
    // Lets the file grow to at most `pages` of its pages (never below what it holds now), as a
    // disk with that little room left would: writes beyond it fail as on a full disk. Gives the
    // limit now in force. The checks of a full disk use it; a large figure lifts it again.
    int limitPages(int pages);
    int size() const;
    QStringList keys() const;
    // Every readable entry in key order; a value that cannot be unsealed is logged and skipped.
    std::vector<std::pair<QString, Json>> entries() const;
    QList<Json> values() const;

signals:
    // The entries changed (after the write was committed).
    void changed();

private:
    friend class BoxStore;
    Box(QString name, std::unique_ptr<SQLite::Database> db, QByteArray key, bool inMemory);
    QByteArray encode(const QString& key, const Json& value) const;
    Json decode(const QString& key, const QByteArray& stored) const;
    void writeOne(const QString& key, const Json& value);

    QString name_;
    std::unique_ptr<SQLite::Database> db_;
    QByteArray key_;
    bool inMemory_ = false;
    std::unique_ptr<SQLite::Statement> putStatement_;
};
