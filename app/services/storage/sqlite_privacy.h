#pragma once
#include "app/core/app_export.h"
#include <QString>

namespace SQLite {
class Database;
}

// What the app's SQLite files keep of rows they no longer hold: nothing, once a sign-out has
// folded their logs. A deleted row stays readable in its file's free space, and a write-ahead
// log keeps the earlier version of every page it wrote until it is folded back and emptied, so
// the next student on this computer could read the last one's deleted drafts with `strings`.
class APP_EXPORT SqlitePrivacy {
public:
    // Deleted content is overwritten with zeros by this connection (in the file and in the log):
    // every connection that deletes a student's rows sets it when it opens.
    static void overwriteDeleted(SQLite::Database& db);
    // Folds the write-ahead log of every SQLite file in `folder` back into its file and empties
    // it. Answers how many logs stay as they were (a reader of this process still reads them;
    // each is logged).
    static int foldLogs(const QString& folder);
};
