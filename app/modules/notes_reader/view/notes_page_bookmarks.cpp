/*
 * Keeps the set of bookmarked pages of a note in step with the bookmarks service. load() replaces
 * the set from the service's rows, while toggle() picks add() or remove(), which change the set
 * and emit changed() before the service answers and undo the change if it fails. Since a load can
 * overlap a toggle, noteToggle() records such changes and load() applies them over the rows it
 * read.
 */
#include "app/modules/notes_reader/view/notes_page_bookmarks.h"

#include <QPointer>
#include <QWidget>

#include "app/core/app_scope.h"
#include "app/services/bookmarks/unified_bookmarks_service.h"
#include "app/widgets/shared_views/app_feedback.h"

NotesPageBookmarks::NotesPageBookmarks(QWidget* page) : QObject(page), page_(page) {}

// No value means the state is unknown; otherwise the result tells whether the note itself is
// bookmarked, apart from its pages.
QCoro::Task<std::optional<bool>> NotesPageBookmarks::load(QString id) {
    auto* service = AppScope::find<UnifiedBookmarksService>(page_);
    if (id.isEmpty() || !service) co_return std::nullopt;
    QPointer<NotesPageBookmarks> self(this);
    ++loadsInFlight_;
    auto rows = service->notesBookmarksForContent(id);
    const QList<Json> list = co_await std::move(rows);
    if (!self) co_return std::nullopt;
    // Copied before the record may be cleared. With two loads in flight, the first to finish
    // brings the counter to 1 and must leave the toggles for the second.
    const QHash<int, bool> toggled = togglesDuringLoad_;
    if (--loadsInFlight_ == 0) togglesDuringLoad_.clear();
    pages_.clear();
    bool chapter = false;
    // A page's row is "specific" with its number; the note's own is "file" without one.
    for (const Json& row : list) {
        if (!row.is_object()) continue;
        const auto level = row.find("bookmark_level");
        const std::string kind = (level != row.end() && level->is_string()) ? level->get<std::string>() : std::string();
        const auto page = row.find("page_number");
        const bool hasPage = page != row.end() && page->is_number();
        if (kind == "specific" && hasPage) pages_.insert(int(page->get<double>()));
        if (kind == "file" && (page == row.end() || page->is_null())) chapter = true;
    }
    // The rows may have been read before a toggle reached the service, so the toggle wins: page 7
    // removed during the load stays removed even if its row is in the list.
    for (auto it = toggled.cbegin(); it != toggled.cend(); ++it) {
        if (it.value()) pages_.insert(it.key());
        else pages_.remove(it.key());
    }
    emit changed();
    co_return chapter;
}

QCoro::Task<void> NotesPageBookmarks::toggle(QString id, std::optional<int> currentPage) {
    if (id.isEmpty()) {
        AppFeedback::error(page_, QStringLiteral("Can't bookmark — chapter id missing"));
        co_return;
    }
    if (!currentPage || *currentPage < 1) {
        AppFeedback::error(page_, QStringLiteral("Page hasn't loaded yet — try again"));
        co_return;
    }
    const int p = *currentPage;
    if (pages_.contains(p)) {
        auto removing = remove(id, p);
        co_await std::move(removing);
    } else {
        auto adding = add(id, p);
        co_await std::move(adding);
    }
}

QCoro::Task<void> NotesPageBookmarks::remove(QString id, int p) {
    auto* service = AppScope::find<UnifiedBookmarksService>(page_);
    if (!service) co_return;
    QPointer<NotesPageBookmarks> self(this);
    pages_.remove(p);
    noteToggle(p, false);
    emit changed();
    auto call = service->removeNotesBookmark(id, p);
    const int removed = co_await std::move(call);
    if (!self) co_return;
    if (removed < 1) {
        pages_.insert(p);
        // The undo is recorded too, or a load still in flight would apply the failed removal
        // again.
        noteToggle(p, true);
        AppFeedback::error(page_, QStringLiteral("Couldn't remove page %1 bookmark").arg(p));
    } else {
        AppFeedback::success(page_, QStringLiteral("Page %1 bookmark removed").arg(p));
    }
    emit changed();
}

QCoro::Task<void> NotesPageBookmarks::add(QString id, int p) {
    auto* service = AppScope::find<UnifiedBookmarksService>(page_);
    if (!service) co_return;
    QPointer<NotesPageBookmarks> self(this);
    pages_.insert(p);
    noteToggle(p, true);
    emit changed();
    auto call = service->bookmarkNotesPage(id, p);
    const std::optional<Json> saved = co_await std::move(call);
    if (!self) co_return;
    if (!saved) {
        pages_.remove(p);
        noteToggle(p, false);
        AppFeedback::error(page_, QStringLiteral("Couldn't bookmark page %1").arg(p));
    } else {
        AppFeedback::success(page_, QStringLiteral("Page %1 bookmarked").arg(p));
    }
    emit changed();
}

void NotesPageBookmarks::noteToggle(int page, bool bookmarked) {
    if (loadsInFlight_ > 0) togglesDuringLoad_.insert(page, bookmarked);
}
