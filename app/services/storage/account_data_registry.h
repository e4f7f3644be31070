#pragma once
#include "app/core/app_export.h"
#include <QList>
#include <QString>
#include <QStringList>

// What a store keeps of the signed-in student on this computer, declared by the store itself so
// that the sign-out can hold or clear it without knowing the store. A declaration is kept in
// "account_data.json" in the app-support folder as well: a store whose module is not loaded in
// the run that signs out still has its files cleared and its unsent work held.
//
// Every name is relative to the app-support folder and plain (no folders, no ".."); a
// declaration read back from the file with any other name is ignored.
struct APP_EXPORT AccountData {
    // A table of a SQLite file in the app-support folder whose rows are unsent work: every row
    // is held under the leaving student and comes back when that student signs in again.
    struct Table {
        QString file;
        QString table;
        bool operator==(const Table&) const = default;
    };

    // Who declares (for the log).
    QString store;
    // Preference keys whose values are unsent work (held; every other preference is cleared).
    QStringList heldPreferences;
    // Preference keys of what the student settled on this home (a first run's answers): copied
    // aside for the student when one leaves and given back at that student's sign-in, but left in
    // place, so only the sign-out's clearing removes them. A name ending in "*" stands for every
    // key that begins with the rest of it.
    QStringList keptPreferences;
    QList<Table> heldTables;
    // Preference keys of copies of the student's content (a recent list): a sign-out clears
    // them with every other preference; a sign-in of another student after one the server
    // refused removes them as well, where no sign-out ran.
    QStringList clearedPreferences;
    // Copies of the student's content: boxes deleted, tables emptied, files removed.
    QStringList clearedBoxes;
    QList<Table> clearedTables;
    QStringList clearedFiles;

    bool operator==(const AccountData&) const = default;
};

class APP_EXPORT AccountDataRegistry {
public:
    // Adds or replaces the store's declaration, here and in the file.
    static void declare(const AccountData& data);
    // This run's declarations with those of earlier runs read from the file, one per store.
    static QList<AccountData> declared();
    // Whether `name` is usable as a file, box or table name of a declaration.
    static bool plainName(const QString& name);
    // The file that keeps the declarations.
    static QString filePath();
    // Forgets this run's declarations (tests; the file stays).
    static void resetForTesting();

    static constexpr const char* kFileName = "account_data.json";
};
