#pragma once
// What other modules may use of the timed challenges: the source of a run's questions, the one
// entry point that opens the setup sheet for it, and the route names.
#include <QString>

#include "app/modules/challenges/store/challenge_source.h"

class QWidget;

namespace challenges {
// Opens the setup sheet for `source` over `context`'s window; returns at once.
void launch(QWidget* context, const ChallengeSource& source);

// The two bookmark lists' empty states (no action): the chapter list of the first bookmark
// generation ("No chapters bookmarked") and the test builder's module step ("No modules here").
QWidget* bookmarkChaptersEmptyState(QWidget* parent);
QWidget* bookmarkModulesEmptyState(QWidget* parent);

// The setup sheet by name, for screens that do not link this module: map keys "kind", "title",
// "id" (or "source_id") and "topic_id".
inline QString launcherRoute() { return QStringLiteral("challengeLauncher"); }
// The hub: today's challenge, the week's themes, the recommendation and the history.
inline QString hubRoute() { return QStringLiteral("/challenge/hub"); }
// The home's daily challenge card: the unfinished run when there is one, else the hub.
inline QString dailyRoute() { return QStringLiteral("challengeDaily"); }
// The challenge boards.
inline QString leaderboardRoute() { return QStringLiteral("challengeLeaderboard"); }
}  // namespace challenges
