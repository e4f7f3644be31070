#pragma once
#include <QCoroTask>
#include <QPointer>
#include <QString>
#include <QWidget>

class ReportsCategoryStore;

namespace report_solutions_opener {

// The message shown instead of the solutions while offline.
QString offlineMessage();

// Loads one attempt's solutions through the store and opens "solutionreport" with them. Offline
// the store loads nothing and still holds whatever attempt was loaded last, so the page stays
// and says a connection is needed rather than showing another attempt's answers.
QCoro::Task<void> open(QPointer<QWidget> from, QPointer<ReportsCategoryStore> store, QString userExamId);
// The same for a mock attempt: loads its solution report and opens "solutionmasterreport" with
// the questions `filter` selects ("View all", "Correct", "Incorrect"); offline it stays and says so.
QCoro::Task<void> openMock(QPointer<QWidget> from, QPointer<ReportsCategoryStore> store, QString userExamId, QString filter);

}  // namespace report_solutions_opener
