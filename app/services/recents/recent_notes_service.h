#pragma once
#include "app/core/app_export.h"
#include <QList>
#include <QCoroTask>
#include <optional>

#include "app/services/recents/recent_list.h"
#include "app/services/recents/recent_note_entry.h"

// The last 12 notes PDFs opened on this device, most recent first, with the last page read,
// kept in the preference "recent_notes_v1" as a JSON array. The notes reader records opens and
// pages; the notes home shows the first 8 and the whole list. Nothing is reported to the server.
class APP_EXPORT RecentNotesService {
public:
    static constexpr int kMaxEntries = 12;
    static constexpr int kTopCount = 8;
    static constexpr const char* kPrefsKey = "recent_notes_v1";

    static RecentNotesService& instance();
    RecentNotesService();

    // Errors while saving reach the caller.
    QCoro::Task<void> recordOpen(RecentNoteEntry entry);
    // Without a page the stored page stays and only `lastSeenAt` moves.
    QCoro::Task<void> updateProgress(QString contentId, std::optional<qint64> lastPage);
    QCoro::Task<QList<RecentNoteEntry>> all();
    QCoro::Task<QList<RecentNoteEntry>> top();

private:
    RecentList<RecentNoteEntry, &RecentNoteEntry::titleId> list_;
};
