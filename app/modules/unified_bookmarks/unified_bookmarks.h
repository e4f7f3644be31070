#pragma once
// What other modules may use of the bookmarks hub: its route names.
#include <QString>

namespace unified_bookmarks {
// The hub over every bookmark: map keys "tab" ("errors" for the error-book view), "source",
// "preselectedItemIds" (or "item_ids").
inline const QString kHubRoute = QStringLiteral("bookmarksunified");
// Practice from filters: "stats_topics", "stats_books", "preselect_tags", "preselect_topic", "mode".
inline const QString kPracticeFilterRoute = QStringLiteral("bookmarkspracticefilter");
// Smart revision for one topic: "topic" (may be absent).
inline const QString kSmartRevisionRoute = QStringLiteral("bookmarkssmartrevision");
inline const QString kExamDigestRoute = QStringLiteral("bookmarksexamdigest");
inline const QString kCleanupRoute = QStringLiteral("bookmarkscleanup");
// The timed-challenge set-up of another feature: map keys "kind", "title" (and "id").
inline const QString kChallengeLauncherRoute = QStringLiteral("challengeLauncher");
}  // namespace unified_bookmarks
