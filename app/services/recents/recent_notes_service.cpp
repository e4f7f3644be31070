/*
 * Passes each call to one RecentList, which reads the preference anew every time, so no entries
 * are held in memory between calls. No coroutine here awaits anything, and QCoro tasks start at
 * once, so the work is done when the call returns.
 */
#include "app/services/recents/recent_notes_service.h"

#include "app/helpers/clock.h"
#include "app/services/storage/account_data_registry.h"

RecentNotesService& RecentNotesService::instance() {
    static RecentNotesService service;
    return service;
}

RecentNotesService::RecentNotesService() : list_(kPrefsKey, "RecentNotesService", kMaxEntries) {
    // The list is the student's: it goes when another student signs in on this computer.
    AccountData data;
    data.store = QStringLiteral("RecentNotesService");
    data.clearedPreferences = {QString::fromLatin1(kPrefsKey)};
    AccountDataRegistry::declare(data);
}

QCoro::Task<void> RecentNotesService::recordOpen(RecentNoteEntry entry) {
    list_.recordOpen(std::move(entry));
    co_return;
}

QCoro::Task<void> RecentNotesService::updateProgress(QString contentId, std::optional<qint64> lastPage) {
    if (contentId.isEmpty()) co_return;
    const QDateTime now = Clock::now();
    // An id that is not in the list adds no entry and writes nothing.
    list_.updateFirst(contentId, [&](const RecentNoteEntry& e) { return e.copyWith(now, lastPage); });
}

QCoro::Task<QList<RecentNoteEntry>> RecentNotesService::all() { co_return list_.load(); }

// A shorter list is given whole: with 3 entries stored, mid returns those 3.
QCoro::Task<QList<RecentNoteEntry>> RecentNotesService::top() { co_return list_.load().mid(0, kTopCount); }
