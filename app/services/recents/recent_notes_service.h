#pragma once
#include <QList>
#include <QObject>
#include <QCoroTask>
#include <optional>

#include "app/services/recents/recent_note_entry.h"

// The last 12 notes PDFs opened on this device, most recent first, kept in the preference
// "recent_notes_v1" as a JSON array. Each change is one uninterrupted read-edit-write.
class RecentNotesService : public QObject {
    Q_OBJECT
public:
    static constexpr int kMaxEntries = 12;
    static constexpr int kTopCount = 8;
    static constexpr const char* kPrefsKey = "recent_notes_v1";

    static RecentNotesService& instance();
    explicit RecentNotesService(QObject* parent = nullptr);

    QCoro::Task<void> recordOpen(RecentNoteEntry entry);
    QCoro::Task<void> updateProgress(QString contentId, std::optional<qint64> lastPage);
    QCoro::Task<QList<RecentNoteEntry>> all();
    QCoro::Task<QList<RecentNoteEntry>> top();

    QList<RecentNoteEntry> load() const;

private:
    void save(const QList<RecentNoteEntry>& entries);
};
