#pragma once
#include "app/services/flashcards/flashcard.h"

class RecallTapCard;
class QWidget;

// Draws one flashcard into a tap card by its type: the type's badge, the front, and after the
// reveal the back (a table card's rows, an image card's picture) and where it came from.
namespace flashcard_face {
// The badge of a card type ("Trap buster", "Quick recall", …; "" for a classic card).
QString badgeFor(const QString& cardType);
void fill(RecallTapCard* card, const Flashcard& flashcard, bool revealed);
}  // namespace flashcard_face
