#pragma once
#include <QString>
#include <optional>

#include "app/models/exam_report.h"
#include "app/models/json_kit.h"

// The texts of the report's action bar and of the actions behind it.
namespace action_bar_content {

// "Review your mistakes" with no new error, else "4 new errors".
QString errorBookLine(qint64 newErrors);
// "Save for later" with no wrong answer, else "4 wrong Qs".
QString bookmarkLine(qint64 wrong);
// What a student shares of a score: exam, score and accuracy, the rank when there is one.
QString shareText(const ExamReport& report, const QString& examName);
// After bookmarking the wrong answers: "3 added · 1 already saved."; nothing: the failure.
QString bookmarkResult(const std::optional<Json>& counts);
// The file name a student is offered for the PDF: the exam's name reduced to a safe base name.
QString pdfFileName(const QString& examName);

}  // namespace action_bar_content
