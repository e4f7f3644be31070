#pragma once
#include <QString>

#include "app/modules/exam_report/store/analysis_pdf.h"
#include "app/services/report_services/ai_revision_sheet_service.h"

// The AI revision sheet as a printable A4 document, in the same frame as the report's analysis
// PDF: the blue header band with the title and the topics, then the Markdown line by line —
// headings in the accent colour, bullets and paragraphs wrapped to the width, a new page when
// the text reaches the bottom — and the footer on the last page. Nothing inside a line is
// interpreted: emphasis and code marks print as they stand.
namespace revision_sheet_pdf {

// Width estimate of one character of body text, in points.
inline constexpr double kCharWidth = 6.2;

// `generatedAt` is the footer's local time text.
AnalysisPdf layout(const ai_revision::RevisionSheet& sheet, const QString& generatedAt);

// The subline under the title: "Topics: " and the first five topics, or the product name.
QString subline(const QStringList& topics);

}  // namespace revision_sheet_pdf
