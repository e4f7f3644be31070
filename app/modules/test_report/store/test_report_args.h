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
    // The kind of test, "Custom" for a custom module's test sat in the classic timed screen (its
    // "examId" is the module's own id); empty for a test of the bank.
    QString type;

    // A custom module's test: its retake is a practice of the module, not of a bank paper.
    bool isCustomTest() const { return type == QLatin1String("Custom"); }

    // Reads "title", "report", "userexamId", "examId" and the optional "type"; a missing or null text reads as "" (a
    // report row may come without its attempt id).
    static TestReportArgs from(const QVariantMap& map);
    // The keys exactly as this page received them ("type" only when it was given).
    QVariantMap forwarded() const;
};
