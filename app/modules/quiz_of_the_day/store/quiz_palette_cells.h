#pragma once
#include <QHash>
#include <QList>
#include <QString>
#include <optional>

#include "app/models/quiz_test_data.h"
#include "app/models/quiz_question_pallete_model.h"

// What each palette cell of a quiz attempt shows, from the attempt's palette entries.
namespace quiz_palette_cells {

using CellState = int;
enum Cell : CellState { notVisited, attempted, markedForReview, attemptedMarkedForReview, skipped, guess };

// The cell of the question `questionId`: not visited without an entry; else from its first entry
// the first true flag of attempted, marked for review, attempted and marked, skipped, guess; none
// when the entry has no flag set (the cell keeps what it showed).
std::optional<Cell> cellFor(const QList<QuizQuestionPalleteModel>& entries, const QString& questionId);
// A cell's colours as 32-bit ARGB (alpha in the top byte): the square and its number. Unvisited
// cells are lavender (violet in the dark skin) with a grey number; the others white on the
// state's colour: attempted green, marked blue, attempted and marked orange, skipped red, guess
// brown.
struct Colours {
    quint32 cell = 0;
    quint32 number = 0;
};
Colours coloursOf(CellState state, bool dark);

// Recolours every question of the paper into `cells` (keyed by question id).
void apply(QHash<QString, CellState>& cells, const QList<QuizQuestionPalleteModel>& entries,
           const QList<quiz_of_the_day::TestData>& questions);

}  // namespace quiz_palette_cells
