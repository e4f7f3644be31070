/*
 * Maps palette entries to cell states and states to colours. apply walks the paper's questions,
 * not the entries, so an entry for a question outside the paper adds no cell.
 */
#include "app/modules/quiz_of_the_day/store/quiz_palette_cells.h"

namespace quiz_palette_cells {

std::optional<Cell> cellFor(const QList<QuizQuestionPalleteModel>& entries, const QString& questionId) {
    for (const auto& e : entries) {
        if (e.questionId.value_or(QString()) != questionId) continue;
        if (e.attempted == true) return attempted;
        if (e.markedForReview == true) return markedForReview;
        if (e.attemptedMarkedForReview == true) return attemptedMarkedForReview;
        if (e.skipped == true) return skipped;
        if (e.guess == true) return guess;
        // The first entry with this id settles the result, and later duplicates are not looked at.
        // Returning none differs from notVisited below: apply skips the insert for none, so a red
        // skipped cell stays red, while notVisited overwrites it.
        return std::nullopt;
    }
    return notVisited;
}

Colours coloursOf(CellState state, bool dark) {
    constexpr quint32 white = 0xFFFFFFFF;
    switch (state) {
    case attempted: return {0xFF32A545, white};
    case markedForReview: return {0xFF2196F3, white};
    case attemptedMarkedForReview: return {0xFFFFAB40, white};
    case skipped: return {0xFFF44336, white};
    case guess: return {0xFF795548, white};
    // Takes notVisited and, as CellState is a plain int, any number outside the enum.
    default: return {dark ? 0xFF6C3FFFu : 0xFFE5E4FAu, 0xFFB3B3B3};
    }
}

void apply(QHash<QString, CellState>& cells, const QList<QuizQuestionPalleteModel>& entries,
           const QList<quiz_of_the_day::TestData>& questions) {
    for (const auto& q : questions) {
        const QString id = q.sId.value_or(QString());
        if (const auto c = cellFor(entries, id)) cells.insert(id, *c);
    }
}

}  // namespace quiz_palette_cells
