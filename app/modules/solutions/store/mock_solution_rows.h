#pragma once
#include <QList>
#include <QString>

#include "app/models/master_solution_reports_model.h"
#include "app/modules/solutions/store/solution_review_bundle.h"

// The mock solution report as the review reads it: the topic groups flattened into question
// order, the starting status filter, and the bundle handed to the shared solution screen.
namespace mock_solution_rows {

using Question = master_solution_reports_model::Questions;

// The filters the empty view offers, in order.
const QStringList& filterChoices();
// Every question of every group, in ascending question number (a missing number counts as 0;
// questions sharing a number keep the groups' order).
QList<Question> flatten(const QList<MasterSolutionReportsModel>& groups);
// "View all" and "" keep every question; "Marked for review" only an exact "true".
bool matchesFilter(const Question& question, const QString& filter);
QList<Question> listed(const QList<Question>& all, const QString& filter);
RawQuestion rawQuestion(const Question& question);
// The first listed question's exam, "Mock Exam", the attempt id.
SolutionReviewBundle bundle(const QList<Question>& listed, const QString& userExamId);

}  // namespace mock_solution_rows
