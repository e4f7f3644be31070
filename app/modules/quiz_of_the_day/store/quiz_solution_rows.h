#pragma once
#include <QList>
#include <QString>

#include "app/models/quiz_solution_reports_model.h"
#include "app/modules/solutions/solutions.h"

// The solution rows of one quiz attempt as the shared solution review reads them: the rows a
// filter keeps and the bundle built from them.
namespace quiz_solution_rows {

// "View all" (or empty) keeps every row, "Correct" and "Incorrect" the rows whose "is_correct"
// says so (a row without it only under "View all"), any other filter none.
QList<QuizSolutionReportsModel> filtered(const QList<QuizSolutionReportsModel>& rows, const QString& filter);
// One row as the review's question: options lettered from "A", each correct when its letter or its
// value is the correct option; an empty selection counts as none (a guess alone shows as skipped).
RawQuestion rawQuestion(const QuizSolutionReportsModel& row);
// The review of the shown rows: titled "Quiz", the exam id of the first row.
SolutionReviewBundle bundle(const QList<QuizSolutionReportsModel>& shown);

}  // namespace quiz_solution_rows
