#include "app/api_service/offline_notes_recorder.h"
#include "app/core/module_registry.h"
#include "app/core/task_starter.h"
#include "app/services/prefetch/notes_prefetch_service.h"

namespace offline_notes_registration {

// A prefetched PDF is a stored note: the offline lists show it from now on, from the start of
// the program, whether or not the notes screens were ever opened. Registration can run more
// than once in a process (tests); the connection is made once.
void registerModule(ModuleRegistry&) {
    static bool connected = false;
    if (connected) return;
    connected = true;
    NotesPrefetchService& prefetch = NotesPrefetchService::instance();
    QObject::connect(&prefetch, &NotesPrefetchService::pdfStored, &prefetch, [](const QString& contentId, const QString& path) {
        startTask(QStringLiteral("record prefetched note"), [contentId, path]() -> QCoro::Task<void> {
            auto record = OfflineNotesRecorder::recordStored(contentId, QString(), path);
            co_await std::move(record);
        });
    });
}

}  // namespace offline_notes_registration
