#pragma once
// What other modules may use of the exam report: its route name and the argument keys it reads.
// Open it with `Navigator::pushNamed(exam_report::kReportRoute, arguments)`.
#include <QString>

#include "app/models/test_exam_paper_list_model.h"

namespace exam_report {
// The report of one finished mock attempt. Map keys: "paper" (`TestExamPaperListModel`, the
// mock's paper) and "userExamId" (text, the attempt).
inline const QString kReportRoute = QStringLiteral("examReportScreen");
inline const QString kPaperKey = QStringLiteral("paper");
inline const QString kUserExamIdKey = QStringLiteral("userExamId");
}  // namespace exam_report
