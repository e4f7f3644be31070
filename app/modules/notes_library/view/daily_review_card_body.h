#pragma once
#include <QString>

struct SrsCard;
class QVBoxLayout;
class QWidget;

// The body of one spaced-review card in the layout of its kind: what shows before the answer
// and what the answer adds once revealed (or once an option is picked on a question card). The
// kinds are told apart by their exact "card_type"; any other type reads as a flash card. The
// Reveal toggle and the rating buttons belong to the screen.
namespace daily_review_card_body {

// Adds the card's body to `column`, drawn on `panel`. `options` is the question cards' option
// list (placed under the stem), null for the other kinds.
void fill(QVBoxLayout* column, const SrsCard& card, bool revealed, QWidget* options, QWidget* panel);

// The kind whose layout a card takes: one of the eight known types, else "flash".
QString layoutOf(const SrsCard& card);

}  // namespace daily_review_card_body
