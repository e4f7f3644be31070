#include "app/services/recents/recent_notes_service.h"

#include "app/helpers/clock.h"
#include "app/services/recents/recent_list_store.h"

namespace {
constexpr const char* kService = "RecentNotesService";
}

RecentNotesService& RecentNotesService::instance() {
    static RecentNotesService* service = new RecentNotesService();
    return *service;
}

RecentNotesService::RecentNotesService(QObject* parent) : QObject(parent) {}

QList<RecentNoteEntry> RecentNotesService::load() const { return recent_list_store::load<RecentNoteEntry>(kPrefsKey, kService); }

void RecentNotesService::save(const QList<RecentNoteEntry>& entries) { recent_list_store::save(kPrefsKey, entries); }

QCoro::Task<void> RecentNotesService::recordOpen(RecentNoteEntry entry) {
    if (entry.titleId.isEmpty()) co_return;
    QList<RecentNoteEntry> list = load();
    list.removeIf([&entry](const RecentNoteEntry& e) { return e.titleId == entry.titleId; });
    entry.lastSeenAt = Clock::now();
    list.prepend(entry);
    if (list.size() > kMaxEntries) list.resize(kMaxEntries);
    save(list);
}

QCoro::Task<void> RecentNotesService::updateProgress(QString contentId, std::optional<qint64> lastPage) {
    if (contentId.isEmpty()) co_return;
    QList<RecentNoteEntry> list = load();
    for (RecentNoteEntry& entry : list) {
        if (entry.titleId != contentId) continue;
        entry = entry.copyWith(Clock::now(), lastPage);
        save(list);
        break;
    }
}

QCoro::Task<QList<RecentNoteEntry>> RecentNotesService::all() { co_return load(); }

QCoro::Task<QList<RecentNoteEntry>> RecentNotesService::top() { co_return load().mid(0, kTopCount); }
