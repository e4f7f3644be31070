#pragma once
#include <QCoroTask>
#include <QString>

class QWidget;

namespace quiz_solutions_opener {

// Loads the solutions of the attempt `userExamId` and opens them over `context` with the "View
// all" filter. When the load did not land (offline, a failed call, no rows) nothing older is
// opened: the student is told and may tap again. True when the solutions opened.
QCoro::Task<bool> open(QWidget* context, QString userExamId);

}  // namespace quiz_solutions_opener
