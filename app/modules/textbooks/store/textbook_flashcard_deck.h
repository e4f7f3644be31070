#pragma once
#include <QList>
#include <QSet>
#include <QString>

#include "app/models/json_kit.h"

// The Flashcards tab's deck: the recall items with both a prompt and an answer, the position
// shown, and the positions flipped or learned. Marks belong to positions, not cards, so moving a
// card to the back leaves them where they were.
struct TextbookFlashcardDeck {
    struct Card {
        QString prompt;
        QString answer;
    };
    QList<Card> cards;
    QSet<int> flipped;
    QSet<int> learned;
    int current = 0;

    static TextbookFlashcardDeck from(const Json& tools);
    // "Got it": learned, then the next card (the last one stays).
    void markLearned();
    // "Review again": the card goes to the back, prompt side up (nothing on the last card).
    void markReview();
    void flip(int position);
    // Paging by hand (the arrow keys): the neighbouring card, within the deck. False at an end.
    bool page(int step);
    QString counter() const;  // "1 / 4"
};
