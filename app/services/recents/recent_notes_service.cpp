#include "app/services/recents/recent_notes_service.h"

#include "app/helpers/clock.h"

RecentNotesService& RecentNotesService::instance() {
    static RecentNotesService service;
    return service;
}

RecentNotesService::RecentNotesService() : list_(kPrefsKey, "RecentNotesService", kMaxEntries) {}

QCoro::Task<void> RecentNotesService::recordOpen(RecentNoteEntry entry) {
    list_.recordOpen(std::move(entry));
    co_return;
}

QCoro::Task<void> RecentNotesService::updateProgress(QString contentId, std::optional<qint64> lastPage) {
    if (contentId.isEmpty()) co_return;
    const QDateTime now = Clock::now();
    list_.updateFirst(contentId, [&](const RecentNoteEntry& e) { return e.copyWith(now, lastPage); });
}

QCoro::Task<QList<RecentNoteEntry>> RecentNotesService::all() { co_return list_.load(); }

QCoro::Task<QList<RecentNoteEntry>> RecentNotesService::top() { co_return list_.load().mid(0, kTopCount); }
