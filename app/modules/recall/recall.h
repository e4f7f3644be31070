#pragma once
#include <QString>

class QWidget;

// Recall cards and flashcard decks, opened by route name with no arguments: the daily session,
// its statistics, the summary of what is still to master, the flashcard library, and the home's
// Daily Vozaza card (`VozazaHomeCard`), which the dashboard places by its route name.
namespace recall {
inline QString sessionRoute() { return QStringLiteral("vozazasession"); }
inline QString statsRoute() { return QStringLiteral("vozazastats"); }
inline QString summaryRoute() { return QStringLiteral("vozazasummary"); }
inline QString homeCardRoute() { return QStringLiteral("vozazaHomeCard"); }
inline QString flashcardsHomeRoute() { return QStringLiteral("flashcardshome"); }

// The challenges' launcher, by its route name: {"kind", "title"} of the challenge source.
inline QString challengeLauncherRoute() { return QStringLiteral("challengeLauncher"); }
// Opens the challenge set-up for a speed round over the recall items ("kind": "vozaza").
void launchSpeedChallenge(QWidget* context, const QString& title);
}  // namespace recall

#include "app/modules/recall/view/vozaza_home_card.h"
