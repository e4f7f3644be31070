/*
 * Keeps the latest page and passes it on by two routes: a one-shot timer that each page report
 * restarts, and an immediate send on closing. Both end in one free coroutine that logs standard
 * exceptions instead of passing them on.
 */
#include "app/modules/notes_reader/store/notes_page_progress.h"

#include <QLoggingCategory>
#include <exception>

#include "app/core/task_starter.h"

Q_LOGGING_CATEGORY(lcNotesPageProgress, "pelskora.notes_reader.progress")

namespace {

// Owns its copy of the sender, so a save started as the reader closes outlives the reader.
QCoro::Task<void> notesPageProgressSend(NotesPageProgress::ServerSave save, QString id, int page) {
    try {
        auto call = save(id, page);
        co_await std::move(call);
    } catch (const std::exception& e) {
        qCWarning(lcNotesPageProgress).noquote() << "saveLastPageToBackend error:" << e.what();
    }
}

}  // namespace

NotesPageProgress::NotesPageProgress(Ids ids, int initialPage, ServerSave save, RecentUpdate recent, QObject* parent)
    : QObject(parent), ids_(std::move(ids)), page_(initialPage), save_(std::move(save)), recent_(std::move(recent)) {
    timer_.setSingleShot(true);
    timer_.setInterval(kSaveDelayMs);
    connect(&timer_, &QTimer::timeout, this,
            [this] { startTask(QStringLiteral("NotesPageProgress.save"), saveLastPageToBackend()); });
}

void NotesPageProgress::pageChanged(int page) {
    // Stored before the id check, so currentPage() stays right even for a note without an id.
    page_ = page;
    if (ids_.titleId.isEmpty()) return;
    if (recent_) recent_(ids_.titleId, page);
    // Starting a running timer restarts it: changes at 0, 1000 and 2000 ms lead to one save at
    // 3500 ms.
    timer_.start();
}

QCoro::Task<void> NotesPageProgress::saveLastPageToBackend() {
    if (ids_.skipBackendProgress || !save_) co_return;
    const QString id = ids_.contentId.isEmpty() ? ids_.titleId : ids_.contentId;
    if (id.isEmpty()) co_return;
    auto send = notesPageProgressSend(save_, id, page_);
    co_await std::move(send);
}

void NotesPageProgress::close() {
    // Stopped first, or the pending timer could send the page a second time.
    timer_.stop();
    if (ids_.titleId.isEmpty()) return;
    if (recent_) recent_(ids_.titleId, page_);
    const QString id = ids_.contentId.isEmpty() ? ids_.titleId : ids_.contentId;
    if (!ids_.skipBackendProgress && save_) startTask(QStringLiteral("NotesPageProgress.closeSave"), notesPageProgressSend(save_, id, page_));
}
