#pragma once
// What other modules may use of the test reports: the route names and the argument keys they read.
//
//   "testreportscreen", "testreportdetailsscreen"   title, report (ReportByCategoryModel, may be
//                                                    absent), userexamId, examId
//   "mcqAnalysisScreen"                              testExamPaperListModel, userExamId
#include <QString>

namespace test_report {
// "Responses submitted, results on …": the map key "declarationTime" (ISO-8601 text).
inline const QString kResultDateRoute = QStringLiteral("testnotificationscreen");
inline const QString kDeclarationTimeKey = QStringLiteral("declarationTime");
}  // namespace test_report
