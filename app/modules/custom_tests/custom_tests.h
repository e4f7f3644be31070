#pragma once
// Custom tests: the one header other modules include. The app-wide store is
// `CustomTestCategoryStore` (store/custom_test_category_store.h), looked up by type:
//     auto* store = AppScope::find<CustomTestCategoryStore>(widget);
// Screens open by route name:
//   "customtestlist"                 no arguments: the student's custom tests
//   "customtestselectcategory"       no arguments: step 1 of the builder
//   "customTestExams"                testData, userexamId, queNo, isPracticeExam, remainingTime (seconds),
//                                    id, fromPallete, isPractice; or testId + isResume (a paused session
//                                    handed to the resume service first)
//   "PracticeCustomTestExamScreen"   testData, userexamId, queNo, isPracticeExam, id; or userExamId / mainId
//                                    from a practice retake
//   "customtestreportscreen"         report, title, userexamId, examId
//   "customtestreportdetailsscreen"  report, title, userexamId, examId
//   "customtestreportsubcategory"    id, title
//   "customtestsolutionreport"       solutionReport (QList<CustomTestSolutionReportsModel>), filterVal, userExamId
// `custom_attempt_adapter::toSolutionReportList` turns a custom attempt's solutions into the rows
// of the shared "solutionreport" page.
// The list opens the launcher "bookmarkExamScreen" of the bookmark tests (type "Custom", id, title,
// time, questionCount, isCustom, isAllQSolve).
#include <QCoroTask>
#include <QString>

#include "app/modules/custom_tests/store/custom_attempt_adapter.h"
#include "app/modules/custom_tests/store/custom_exam_session.h"  // the report's QVariant type
#include "app/modules/custom_tests/store/custom_test_category_store.h"

class QWidget;

namespace custom_tests {

inline QString listRoute() { return QStringLiteral("customtestlist"); }
inline QString selectCategoryRoute() { return QStringLiteral("customtestselectcategory"); }
inline QString selectChapterRoute() { return QStringLiteral("customtestselectchapter"); }
inline QString selectTopicRoute() { return QStringLiteral("customtestselecttopic"); }
inline QString selectTestRoute() { return QStringLiteral("customtestselecttest"); }
inline QString configurationRoute() { return QStringLiteral("customconfiguration"); }
inline QString previewRoute() { return QStringLiteral("custompreview"); }
inline QString examRoute() { return QStringLiteral("customTestExams"); }
inline QString practiceRoute() { return QStringLiteral("PracticeCustomTestExamScreen"); }
inline QString reportRoute() { return QStringLiteral("customtestreportscreen"); }
inline QString reportDetailsRoute() { return QStringLiteral("customtestreportdetailsscreen"); }
inline QString attemptListRoute() { return QStringLiteral("customtestreportsubcategory"); }
inline QString solutionRoute() { return QStringLiteral("customtestsolutionreport"); }
inline QString launcherRoute() { return QStringLiteral("bookmarkExamScreen"); }

// "Delete Module" for one custom test over `context`: deletes it, reloads the store's list and
// closes; completes when the sheet has closed.
QCoro::Task<void> showDeleteSheet(QWidget* context, QString id);

}  // namespace custom_tests
