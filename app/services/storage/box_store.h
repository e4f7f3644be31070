#pragma once
#include "app/core/app_export.h"
#include <QByteArray>
#include <QString>
#include <map>
#include <memory>
#include <optional>

#include "app/services/storage/box.h"

// The boxes of the app: each box is "<folder>/<name>.box" (names kept in lower case). Every box
// file records whether its values are sealed, so asking for it in the other key state (or with
// another key) is refused and logged; a stored entry is never dropped for that.
class APP_EXPORT BoxStore {
public:
    static BoxStore& instance();

    // The folder of the box files (start-up points it at the app-support folder; the default
    // is that folder).
    void setFolder(const QString& folder);
    QString folder() const;

    // Opens (creating when missing) a box, sealed with `key` (32 bytes) or plain without it.
    // An already open box is given back when its key state matches. Throws BoxError.
    Box& openBox(const QString& name, const QByteArray& key = {});
    // A box that lives only in memory for this process (used while no lasting key is held).
    Box& openMemoryBox(const QString& name, const QByteArray& key = {});
    // The open box of that name, or null.
    Box* box(const QString& name) const;
    bool isOpen(const QString& name) const;
    // A box file of that name exists in the folder.
    bool boxExists(const QString& name) const;
    // Whether the box file on disk is sealed; nothing when there is no file. Throws BoxError
    // when the file is not a box.
    std::optional<bool> storedSealState(const QString& name) const;
    void closeBox(const QString& name);
    // Closes the box and deletes its file(s).
    void deleteBoxFromDisk(const QString& name);
    // Closes the box and moves its file aside as "<name>.box.corrupt-<time>", keeping what it
    // held for a later look; gives the new path.
    QString setAsideBox(const QString& name);
    // Rewrites a plain box file as a sealed one: the entries are written to a new file that
    // replaces the old one only once complete, so a failure leaves the plain box as it was.
    // Gives the number of entries. The box is left closed. Throws BoxError.
    int sealPlainBox(const QString& name, const QByteArray& key);
    // Gives back the cached pages of every open box's connection (MemoryManager).
    void releaseMemory();
    // Closes every box (tests).
    void closeAll();

    QString filePath(const QString& name) const;
    static QString normalizedName(const QString& name);

private:
    BoxStore() = default;
    std::unique_ptr<SQLite::Database> openFile(const QString& path, const QString& name, bool create) const;

    QString folder_;
    std::map<QString, std::unique_ptr<Box>> open_;
};
