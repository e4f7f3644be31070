// The report row's texts offered to other report pages (declared in the module's public header).
#include "app/modules/mock_report/store/report_row_text.h"
#include "app/modules/mock_report/store/mock_details_figures.h"
#include "app/modules/mock_report/store/mock_report_figures.h"

namespace mock_report::report_row {

QString attemptLine(const std::optional<ReportByCategoryModel>& report, const QDate& today) {
    return mock_report_figures::attemptLine(report, today);
}

qint64 roundHalfAway(double value) { return mock_report_figures::roundHalfAway(value); }

QString timeText(const QString& hhmmss) { return mock_details_figures::formatTimeString(hhmmss); }

QString numberText(const std::optional<Json>& number) { return mock_report_figures::marksText(number); }

QString marksText(const std::optional<ReportByCategoryModel>& report) {
    if (!report || !report->mymark) return QString();
    const Json& mark = *report->mymark;
    // A negative total (negative marking) is shown as nothing scored.
    if (mark.is_number() && mark.get<double>() < 0) return QStringLiteral("0");
    return mock_report_figures::marksText(mark);
}

QString percentageText(const std::optional<QString>& percentage) { return mock_details_figures::percentageText(percentage); }

}  // namespace mock_report::report_row
