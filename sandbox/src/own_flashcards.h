#pragma once
#include <QHash>
#include <QString>

#include "sandbox/src/sandbox_json.h"

namespace sandbox {

// The flashcards each student made (by hand, from a photo's draft, or a large account's seeded
// shelf), in the order they were made; the sandbox's state keeps the one book and empties it on
// every reset. The flashcard decks and the recall items both read them from here, so a card made
// in one is studied in the other.
class OwnFlashcards {
public:
    // The student's cards, each {"card_id", "card_type", "family": "custom", "deck_id",
    // "deck_label", "topic", "front", "back"}.
    const Json& cardsOf(const QString& userId) const;
    int countOf(const QString& userId) const { return int(cardsOf(userId).size()); }
    // Files a card (its "card_id" is given here, "own-" and a number); the id.
    QString add(const QString& userId, Json card);
    void clear();

private:
    QHash<QString, Json> cards_;
    QHash<QString, int> nextId_;
};

}  // namespace sandbox
