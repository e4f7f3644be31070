/*
 * Decides which notes a filter shows, what status a note carries and what an empty list says. A
 * tab's text is turned into a filter once, and the filter then drives both the matching and the
 * empty texts. Completion is tested before the page in both status functions, so a finished note
 * stays completed at any page.
 */
#include "app/modules/notes_library/store/topic_list_rules.h"

namespace topic_list {

Filter resolveInitialTab(const QString& text) {
    if (text == QLatin1String("in_progress")) return Filter::inProgress;
    if (text == QLatin1String("completed")) return Filter::completed;
    if (text == QLatin1String("bookmarked")) return Filter::bookmarked;
    if (text == QLatin1String("offline")) return Filter::offline;
    return Filter::all;
}

bool matches(const NotesTopicModel& t, Filter filter) {
    switch (filter) {
    case Filter::all: return true;
    // The page or the flag is enough: page 0 with "notStart" false matches here, though
    // `statusOf`, which goes by the page, calls that note not started.
    case Filter::inProgress:
        // A missing "notStart" counts as not started.
        return !t.isCompleted.value_or(false) && (t.pageNumber.value_or(0) >= 1 || !t.notStart.value_or(true));
    case Filter::completed: return t.isCompleted.value_or(false);
    case Filter::bookmarked: return t.isBookmark.value_or(false);
    // No note matches this filter, so its tab shows the empty texts.
    case Filter::offline: return false;
    }
    return true;
}

Status statusOf(const NotesTopicModel& t) {
    if (t.isCompleted.value_or(false)) return Status::completed;
    // A missing page reads as 0, so a note is in progress from page 1 on.
    if (t.pageNumber.value_or(0) < 1) return Status::notStarted;
    return Status::inProgress;
}

Status treeStatusOf(const NotesTopicModel& t) {
    if (t.isCompleted.value_or(false)) return Status::completed;
    // Only a flag that is set and false equals this optional; a missing one does not, and the page
    // then decides.
    if (t.pageNumber.value_or(0) > 0 || t.notStart == std::optional<bool>(false)) return Status::inProgress;
    return Status::notStarted;
}

QString treeImageOf(const NotesTopicModel& t) {
    // The order of this list is the order of preference. An empty address is passed over like a
    // missing one.
    for (const std::optional<QString>& address : {t.aiCoverSmall(), t.aiCoverFull(), t.aiThumbnailLandscape(), t.aiThumbnailLandscapeFull()})
        if (address && !address->isEmpty()) return *address;
    return {};
}

QString statusLabel(Status status) {
    switch (status) {
    case Status::completed: return QStringLiteral("Completed");
    case Status::notStarted: return QStringLiteral("Not started");
    case Status::inProgress: break;
    }
    return QStringLiteral("In progress");
}

QString emptyTitle(Filter filter) {
    switch (filter) {
    case Filter::all: break;
    case Filter::inProgress: return QStringLiteral("Nothing in progress here");
    case Filter::completed: return QStringLiteral("No completed notes yet");
    case Filter::bookmarked: return QStringLiteral("No bookmarked notes");
    case Filter::offline: return QStringLiteral("No offline notes downloaded");
    }
    return QStringLiteral("Nothing here");
}

QString emptyMessage(Filter filter) {
    // The other filters share one message; their titles tell them apart.
    if (filter == Filter::offline) return QStringLiteral("Offline coverage is coming soon. Tap a note to read online for now.");
    return QStringLiteral("No notes match this filter — try another tab.");
}

}  // namespace topic_list
