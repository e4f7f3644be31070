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
        return std::nullopt;
    }
    return notVisited;
}

void apply(QHash<QString, CellState>& cells, const QList<QuizQuestionPalleteModel>& entries,
           const QList<QuizExamPaperDataModel>& questions) {
    for (const auto& q : questions) {
        const QString id = q.sId.value_or(QString());
        if (const auto c = cellFor(entries, id)) cells.insert(id, *c);
    }
}

}  // namespace quiz_palette_cells
