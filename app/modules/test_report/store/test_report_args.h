#pragma once
// The arguments of the test report and its detailed analytics page, read once from the route's
// map. The report row is kept as the caller's value so that it is handed on unchanged.
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <optional>

#include "app/models/report_by_category_model.h"

struct TestReportArgs {
    QString title;
    QVariant reportValue;  // the caller's "report" (a ReportByCategoryModel, or nothing)
    std::optional<ReportByCategoryModel> report;
    QString userExamId;
    QString examId;

    // Reads "title", "report", "userexamId" and "examId"; a missing or null text reads as "" (a
    // report row may come without its attempt id).
    static TestReportArgs from(const QVariantMap& map);
    // The four keys exactly as this page received them.
    QVariantMap forwarded() const;
};
