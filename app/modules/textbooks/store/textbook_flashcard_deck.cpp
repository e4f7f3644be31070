/*
 * Builds the deck from a chapter's AI tools and moves through it by position.
 */
#include "app/modules/textbooks/store/textbook_flashcard_deck.h"

#include "app/modules/textbooks/store/textbook_records.h"

TextbookFlashcardDeck TextbookFlashcardDeck::from(const Json& tools) {
    TextbookFlashcardDeck deck;
    const Json recall = tools.is_object() && tools.contains("ai_recall_questions") ? tools["ai_recall_questions"] : Json();
    for (const Json& item : textbook_records::objectsOf(recall)) {
        Card c{textbook_records::textAt(item, "prompt"), textbook_records::textAt(item, "answer")};
        if (!c.prompt.isEmpty() && !c.answer.isEmpty()) deck.cards << c;
    }
    return deck;
}

void TextbookFlashcardDeck::markLearned() {
    if (cards.isEmpty()) return;
    learned.insert(current);
    if (current < cards.size() - 1) ++current;
}

bool TextbookFlashcardDeck::page(int step) {
    const int to = current + step;
    if (to < 0 || to >= cards.size() || step == 0) return false;
    current = to;
    return true;
}

void TextbookFlashcardDeck::markReview() {
    // Also covers an empty deck, where the size minus one is -1.
    if (current >= cards.size() - 1) return;
    // Taking the card out shifts the later ones left, so the next card arrives at the current
    // position without moving it: A B C at position 0 becomes B C A and shows B. The flip mark is
    // then dropped so that B starts on its prompt.
    cards.append(cards.takeAt(current));
    flipped.remove(current);
}

void TextbookFlashcardDeck::flip(int position) {
    if (flipped.contains(position)) flipped.remove(position);
    else flipped.insert(position);
}

QString TextbookFlashcardDeck::counter() const { return QStringLiteral("%1 / %2").arg(current + 1).arg(cards.size()); }
