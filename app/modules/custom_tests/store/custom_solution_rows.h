#pragma once
#include <QList>
#include <QString>

#include "app/models/custom_test_solution_reports_model.h"
#include "app/modules/solutions/solutions.h"

// The solution review of one custom attempt: the response filter and the rows as the shared
// solution screen's questions.
namespace custom_solution_rows {

// "View all" and "" keep every row; "Correct" / "Incorrect" a judged row of that kind, "Skipped"
// a skipped one, "Guessed" one with a guess marker; any other value keeps none.
bool keeps(const CustomTestSolutionReportsModel& row, const QString& filter);
QList<CustomTestSolutionReportsModel> filtered(const QList<CustomTestSolutionReportsModel>& rows, const QString& filter);
// One row as the review's question: options lettered by position, correct by letter or value.
RawQuestion rawQuestion(const CustomTestSolutionReportsModel& row);
SolutionReviewBundle bundle(const QList<CustomTestSolutionReportsModel>& rows, const QString& userExamId);

}  // namespace custom_solution_rows
