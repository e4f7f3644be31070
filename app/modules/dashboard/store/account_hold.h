#pragma once
#include "app/core/app_export.h"
#include <QString>
#include <QStringList>

// What one student leaves on this computer at sign-out, sorted by what happens to it:
// - held: writes not sent yet and attempts in progress that carry no owner of their own (unsent
//   study events, unsubmitted discussion drafts, the exam and MCQ sessions in progress, and
//   what the feature stores declared: the notes-annotation queue of "annotation_sync.db", the
//   unsent challenge results, the held test submissions). They move aside under the leaving
//   student's id and come back only when that student signs in again, so they are never sent
//   or resumed for another account.
// - cleared: copies of the student's content and progress (per-user boxes, the downloaded notes
//   and videos with their files, the papers and PDFs fetched ahead for the student, and the
//   declared copies: the offline search indexes).
// The feature stores declare what they keep (AccountDataRegistry), so this class knows none of
// them and a store whose module is not loaded in this run is still held or cleared.
// Stores that tag their rows with the owner themselves (the offline queue, the sync queue box,
// the pending mock submissions) are left alone: they already send only their owner's rows.
class APP_EXPORT AccountHold {
public:
    // Holds and clears as above. `ownerId` is the leaving student's "user_id" (may be empty:
    // the rows are then held for nobody and never come back). Every part is tried even when an
    // earlier one fails; the failures are logged.
    static void leave(const QString& ownerId);
    // Puts back what was held for `ownerId` (a row that collides with one the student made since
    // keeps the newer one). Answers how many rows and box entries came back.
    static int release(const QString& ownerId);
    // Releases at every sign-in (the sign-in writes the preference "user_id"). Wired once per
    // process; later calls do nothing.
    static void watchSignIns();

    // notes.db tables whose rows are held; the condition picks the rows worth keeping (the
    // others are already sent and are deleted).
    struct HeldTable {
        const char* table;
        const char* keepWhere;
    };
    static const QList<HeldTable>& heldTables();
    static const QStringList& heldBoxes();
    static const QStringList& clearedBoxes();
    static const QStringList& clearedTables();

    // The notes.db table that keeps held rows.
    static constexpr const char* kHeldRowsTable = "held_account_rows";
    // The name of the box that keeps `box`'s entries for `ownerId`.
    static QString heldBoxName(const QString& ownerId, const QString& box);

private:
    static void holdTables(const QString& ownerId);
    static void holdBoxes(const QString& ownerId);
    static void clearBoxes();
    static void clearDownloads();
    // The stores that declared themselves (AccountDataRegistry).
    static void holdPreferences(const QString& ownerId);
    static void holdDeclaredTables(const QString& ownerId);
    static void clearDeclared();
    static int releasePreferences(const QString& ownerId);
    static int releaseDeclaredTables(const QString& ownerId);
    static int releaseTables(const QString& ownerId);
    static int releaseBoxes(const QString& ownerId);
};
